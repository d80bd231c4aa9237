/*
 * Edits four chart limits in two pairs of text fields. SetRanges fills the fields from a set of
 * ranges, and Validate goes the other way, taking the texts into m_ranges only when
 * ValidateGraphRanges finds no fault. Ok closes the dialog after such a check, and GetRanges
 * repeats it without messages before handing the values out. Labels, fields and ranges share one
 * order, 0 to 3, which all the arrays here must keep.
 */
#include "dialogs/graph_setting.h"

#include "dialogs/dialog_fit.h"

#include <algorithm>

#include <wx/msgdlg.h>

// The buttons' identifiers are made at run time: one handler tells them apart.
// clang-format off
wxBEGIN_EVENT_TABLE(GraphSetting, wxDialog)
    EVT_BUTTON(wxID_ANY, GraphSetting::OnButton)
    EVT_CLOSE(GraphSetting::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

GraphSetting::GraphSetting(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    StaticBox1 = new wxStaticBox(this, wxWindow::NewControlId(), "SpO2 Display Range",
                                 wxPoint(24, 24), wxSize(200, 80), 0, "ID_STATICBOX1");
    StaticText1 = new wxStaticText(this, wxWindow::NewControlId(), kGraphRangeLabels[0],
                                   wxPoint(48, 52), wxDefaultSize, 0, "ID_STATICTEXT1");
    TextCtrl1 = new wxTextCtrl(this, wxWindow::NewControlId(), "", wxPoint(152, 48), wxSize(48, 22),
                               wxTE_RIGHT, wxDefaultValidator, "ID_TEXTCTRL1");
    StaticText2 = new wxStaticText(this, wxWindow::NewControlId(), kGraphRangeLabels[1],
                                   wxPoint(48, 76), wxDefaultSize, 0, "ID_STATICTEXT2");
    TextCtrl2 = new wxTextCtrl(this, wxWindow::NewControlId(), "", wxPoint(152, 72), wxSize(48, 22),
                               wxTE_RIGHT, wxDefaultValidator, "ID_TEXTCTRL2");
    StaticBox2 = new wxStaticBox(this, wxWindow::NewControlId(), "Pulse Display Range",
                                 wxPoint(24, 128), wxSize(200, 80), 0, "ID_STATICBOX2");
    StaticText3 = new wxStaticText(this, wxWindow::NewControlId(), kGraphRangeLabels[2],
                                   wxPoint(56, 156), wxDefaultSize, 0, "ID_STATICTEXT3");
    TextCtrl3 = new wxTextCtrl(this, wxWindow::NewControlId(), "", wxPoint(152, 152),
                               wxSize(48, 22), wxTE_RIGHT, wxDefaultValidator, "ID_TEXTCTRL3");
    StaticText4 = new wxStaticText(this, wxWindow::NewControlId(), kGraphRangeLabels[3],
                                   wxPoint(56, 180), wxDefaultSize, 0, "ID_STATICTEXT4");
    TextCtrl4 = new wxTextCtrl(this, wxWindow::NewControlId(), "", wxPoint(152, 176),
                               wxSize(48, 22), wxTE_RIGHT, wxDefaultValidator, "ID_TEXTCTRL4");
    Button1 = new wxButton(this, wxWindow::NewControlId(), "Ok", wxPoint(272, 56), wxDefaultSize, 0,
                           wxDefaultValidator, "ID_BUTTON1");
    Button2 = new wxButton(this, wxWindow::NewControlId(), "Cancel", wxPoint(272, 104),
                           wxDefaultSize, 0, wxDefaultValidator, "ID_BUTTON2");
    SetClientSize(400, 248);
    // The client size is set first because PlaceControls only lets it grow from there.
    PlaceControls();
    // Puts the default ranges in the fields, so that the dialog is valid even if the caller sets
    // none.
    SetRanges(m_ranges);
    Centre(wxBOTH);
}

// The fields are taller and wider on GTK than the layout's 48 x 22: each row moves
// down and the boxes and buttons outwards just as far as the larger controls need,
// keeping the layout's own gaps. Where everything fits, every control stays at its
// place in the layout.
void GraphSetting::PlaceControls()
{
    wxStaticText* labels[] = {StaticText1, StaticText2, StaticText3, StaticText4};
    wxTextCtrl* fields[] = {TextCtrl1, TextCtrl2, TextCtrl3, TextCtrl4};
    wxStaticBox* boxes[] = {StaticBox1, StaticBox2};
    const int labelX[] = {48, 48, 56, 56};
    // Sizes are settled before any position, since all positions below are worked out from them.
    for (wxWindow* control : GetChildren())
        GiveBestSize(*control);

    // One column for all four fields: at 152, or 8 pixels past the longest label. A label whose
    // last pixel is 159 puts it at 168.
    int fieldX = 152;
    for (wxStaticText* label : labels)
        fieldX = std::max(fieldX, label->GetRect().GetRight() + 1 + 8);
    // The first field stands for all four, which were created with the same size and style.
    const wxSize field = fields[0]->GetSize();
    const int pitch = std::max(24, field.y + 4);

    // Traced with fields 34 high: the pitch is 38, the first box's rows lie at 48 and 86, and its
    // bottom at 48 + 38 + 34 + 10 = 130. The box is 106 high and the next one starts 24 below it,
    // at 154.
    int boxTop = 24;
    int boxRight = 0;
    for (int pair = 0; pair < 2; ++pair) {
        const int firstRow = boxTop + 24;
        for (int row = 0; row < 2; ++row) {
            // Pair 0 has fields 0 and 1, pair 1 has 2 and 3.
            const int i = 2 * pair + row;
            const int y = firstRow + row * pitch;
            fields[i]->Move(fieldX, y);
            // Centres the label on its field's height; the labels keep the x of their own box.
            labels[i]->Move(labelX[i], y + (field.y - labels[i]->GetSize().y) / 2);
        }
        const int boxBottom = firstRow + pitch + field.y + 10;
        // The box's right edge lies as far beyond its fields as its left edge before
        // their labels' column: 24 pixels.
        const int boxWidth = std::max(boxes[pair]->GetSize().x, fieldX + field.x);
        boxes[pair]->SetSize(24, boxTop, boxWidth, std::max(80, boxBottom - boxTop));
        // One past the right edge of the wider box, for placing the buttons.
        boxRight = std::max(boxRight, boxes[pair]->GetRect().GetRight() + 1);
        boxTop = boxes[pair]->GetRect().GetBottom() + 1 + 24;
    }

    // A box of the layout's width ends at 24 + 200 = 224, and 48 more gives the layout's own 272;
    // a wider box pushes the buttons right.
    const int buttonX = std::max(272, boxRight + 48);
    Button1->Move(buttonX, 56);
    // The second button keeps 14 pixels from the first when that one is too tall for the layout.
    Button2->Move(buttonX, std::max(104, Button1->GetRect().GetBottom() + 1 + 14));
    GrowToFitChildren(*this, 24);
}

void GraphSetting::SetRanges(const GraphRanges& ranges)
{
    // The copy and the fields change together; later typing changes only the fields, until
    // Validate accepts them.
    m_ranges = ranges;
    wxTextCtrl* fields[] = {TextCtrl1, TextCtrl2, TextCtrl3, TextCtrl4};
    for (size_t i = 0; i < 4; ++i)
        fields[i]->SetValue(wxString::Format("%d", ranges[i]));
}

bool GraphSetting::GetRanges(GraphRanges& ranges)
{
    // Reads the fields as they stand now, not the last accepted copy; on a fault `ranges` is left
    // alone.
    if (!Validate(false))
        return false;
    ranges = m_ranges;
    return true;
}

bool GraphSetting::Validate(bool showMessages)
{
    wxTextCtrl* fields[] = {TextCtrl1, TextCtrl2, TextCtrl3, TextCtrl4};
    const GraphRangesCheck check =
        ValidateGraphRanges({fields[0]->GetValue(), fields[1]->GetValue(), fields[2]->GetValue(),
                             fields[3]->GetValue()});
    if (check.fault != GraphRangeFault::None) {
        if (showMessages) {
            wxMessageBox(check.message, "Input error", wxOK | wxICON_ERROR, nullptr);
            // The focus moves only for this fault, where `field` names the one to correct.
            if (check.fault == GraphRangeFault::OutOfRange) {
                fields[check.field]->SetFocus();
                fields[check.field]->SelectAll();
            }
        }
        return false;
    }
    // Reached only without a fault, so m_ranges never holds part of a bad entry.
    m_ranges = check.ranges;
    return true;
}

void GraphSetting::Finish(int code)
{
    SetReturnCode(code);
    if (IsModal())
        EndModal(code);
}

void GraphSetting::OnButton(wxCommandEvent& event)
{
    // The ids are known only at run time, hence the comparison. A failed check after Ok leaves the
    // dialog open.
    if (event.GetId() == Button1->GetId()) {
        if (Validate(true))
            Finish(1);
    } else if (event.GetId() == Button2->GetId()) {
        Finish(0);
    }
}

void GraphSetting::OnClose(wxCloseEvent& WXUNUSED(event))
{
    Finish(0);
}
