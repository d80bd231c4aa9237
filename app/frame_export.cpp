#include "app/velora_frm.h"
#include "interchange/edf_export.h"
#include "data/output_file.h"
#include "data/user_message.h"
#include "display/device_display.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

bool VeloraFrm::ExportSession(const wxString& path, ExportFormat format)
{
    if (m_view.m_viewState != ViewFile)
        return false;
    wxString message;
    bool written = false;
    switch (format) {
    case ExportFormat::Edf:
        written = ExportEdf(*m_view.m_session, m_view.m_patient, path, message);
        break;
    case ExportFormat::Csv:
        written = ExportCsv(*m_view.m_session, path, message);
        break;
    case ExportFormat::Png: {
        const wxImage picture = m_view.m_display->Bitmap().ConvertToImage();
        COutputFile file(path);
        wxMemoryOutputStream png;
        // wx would report a failed encoding in a log window of its own; the message
        // below says it in the program's words.
        wxLogNull quiet;
        if (!file.IsOk()) {
            message = file.Error();
        } else if (!picture.SaveFile(png, wxBITMAP_TYPE_PNG)) {
            message = "Cannot write " + path + ": the picture could not be encoded.";
        } else {
            const wxStreamBuffer& buffer = *png.GetOutputStreamBuffer();
            written = file.Write(buffer.GetBufferStart(), png.GetSize()) && file.Commit();
            if (!written)
                message = file.Error();
        }
        break;
    }
    }
    if (!written)
        ShowUserMessage(message, "Message", wxOK | wxICON_ERROR);
    return written;
}

void VeloraFrm::OnExport(wxCommandEvent&)
{
    if (m_view.m_viewState != ViewFile)
        return;
    wxString name = m_view.m_fileName;
    if (name.empty())
        name = m_view.m_patient.PatientNameText();
    wxFileDialog dialog(this, "Export", wxEmptyString, name.empty() ? "recording" : name,
                        kExportWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Folder and name rather than GetPath: they are what the dialog kept when it
    // closed. A name left empty writes nothing (it would name a hidden ".edf").
    if (dialog.GetFilename().empty())
        return;
    wxString path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    const ExportFormat format = ExportFormatFor(path, dialog.GetFilterIndex());
    ExportSession(path, format);
}
