#pragma once

#include "dialogs/print_option_dlg.h"
#include "plotting/report_page_count.h"

#include <cstddef>

// The Print Settings dialog's controls as its tests choose a report with them and
// look at them.
class PrintOptionDlgTestAccess
{
public:
    explicit PrintOptionDlgTestAccess(PrintOptionDlg& dialog) : m_dialog(dialog) {}

    // The radio button that names a report type.
    wxRadioButton* Radio(int reportType) const
    {
        switch (reportType) {
        case ReportSummary:
            return m_dialog.WxRadioButton1;
        case ReportFullStudy:
            return m_dialog.WxRadioButton2;
        case ReportOximetry:
            return m_dialog.WxRadioButton3;
        case ReportStripChart:
            return m_dialog.WxRadioButton4;
        default:
            return m_dialog.WxRadioButton5;
        }
    }
    wxButton* GraphSettingButton() const { return m_dialog.WxBtnGraphSetting; }
    wxButton* PrintButton() const { return m_dialog.WxButton1; }
    wxButton* PreviewButton() const { return m_dialog.WxButton2; }
    wxButton* CancelButton() const { return m_dialog.WxButton3; }
    wxStaticBitmap* Picture() const { return m_dialog.staticBitmap; }
    const wxBitmap& PreviewImage(int reportType) const
    {
        return m_dialog.m_previewImages[static_cast<size_t>(reportType)];
    }

private:
    PrintOptionDlg& m_dialog;
};
