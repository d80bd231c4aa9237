/*
 * Builds the frame's two button strips and keeps their look in step with the view. BuildControls
 * makes the strips, fills them through AddButton and ends with RefreshToolbar, which reads the
 * view's state, port, patient name and span and sets the status text, the icons and which buttons
 * can be used. RefreshToolbar uses the control pointers without checking them, so it must not run
 * before BuildControls has created them all.
 */
#include "app/icons.h"
#include "app/velora_frm.h"

#include <wx/font.h>

// Stores the new button in the member passed by reference as well as returning it, so later code
// can reach it through that member. The strip must already exist: it becomes the button's parent,
// and wx destroys a child window with its parent, so nothing here deletes the button.
wxBitmapButton* VeloraFrm::AddButton(wxWindow* strip, wxBitmapButton*& button, int id,
                                     const wxPoint& pos, const wxString& name,
                                     const wxString& tooltip, const char* icon,
                                     const char* hoverIcon, const char* disabledIcon)
{
    // GTK pads a framed button so much that a 40 x 40 button shows only the middle of
    // its 32 x 32 icon; the icons carry frames of their own, so the buttons go flat.
    button = new wxBitmapButton(strip, id, LoadIconBitmap(icon), pos, wxSize(40, 40),
                                wxBU_AUTODRAW | wxBORDER_NONE, wxDefaultValidator, name);
    button->SetToolTip(tooltip);
    // A null name leaves that state without a picture of its own.
    if (hoverIcon != nullptr)
        button->SetBitmapCurrent(LoadIconBitmap(hoverIcon));
    if (disabledIcon != nullptr)
        button->SetBitmapDisabled(LoadIconBitmap(disabledIcon));
    return button;
}

void VeloraFrm::BuildControls()
{
    const long stripStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
    m_leftStrip = new wxPanel(this, ID_LEFT_STRIP, wxPoint(0, 0), wxSize(kLeftStripWidth, 40),
                              stripStyle, "panel");
    // Starts where the left strip ends. The last button sits at 540 and is 40 wide, so it ends at
    // 580, inside the 600 given here.
    m_rightStrip = new wxPanel(this, ID_RIGHT_STRIP, wxPoint(kLeftStripWidth, 0), wxSize(600, 40),
                               stripStyle, "panel");

    AddButton(m_leftStrip, WxBitmapBtnOption, ID_OPTIONS, wxPoint(2, 0), "WxBitmapBtnOption",
              "Options", "IOption", nullptr, nullptr);
    // The library is the program's, not the session's: it sits beside Options, where
    // the strip has room at the smallest size of the frame, and works in every state.
    AddButton(m_leftStrip, WxBitmapButtonLibrary, ID_LIBRARY, wxPoint(47, 0),
              "WxBitmapButtonLibrary", "Library (Ctrl+L)", "ILibrary", nullptr, nullptr);

    // View selection: one slot only, so these exist disabled and are never shown.
    wxBitmapButton** select[] = {&WxBitmapButton1, &WxBitmapButton2, &WxBitmapButton3,
                                 &WxBitmapButton4};
    // The ids count up from ID_SELECT_VIEW1, so the four must stay consecutive. Slots 0 and 1 land
    // at x 2 and 47, the places of Options and Library, which works only because these buttons
    // stay hidden.
    for (int i = 0; i < 4; ++i) {
        AddButton(m_leftStrip, *select[i], ID_SELECT_VIEW1 + i, wxPoint(2 + 45 * i, 0),
                  wxString::Format("WxBitmapButton%d", i + 1),
                  wxString::Format("Select <%d>", i + 1), "INotConnected", nullptr, nullptr);
        (*select[i])->Enable(false);
        (*select[i])->Hide();
    }

    AddButton(m_rightStrip, WxBitmapButton5, ID_NEW_SESSION, wxPoint(0, 0), "WxBitmapButton5",
              "New Session", "IActionDis", nullptr, nullptr);

    // Fills x 40 to 140, between its two neighbours. With wxST_NO_AUTORESIZE the control keeps
    // this width when its label changes, and RefreshToolbar relies on that width for wrapping.
    WxStaticText1 = new wxStaticText(m_rightStrip, ID_STATUS_TEXT, wxEmptyString, wxPoint(40, 0),
                                     wxSize(100, 40), wxST_NO_AUTORESIZE, "WxStaticText1");
    WxStaticText1->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));

    AddButton(m_rightStrip, WxBitmapButton15, ID_MORE_INFO, wxPoint(140, 0), "WxBitmapButton15",
              "More Info", "IInfo", nullptr, "IInfoDisabled");
    AddButton(m_rightStrip, WxBitmapButton6, ID_SPAN_1MIN, wxPoint(200, 0), "WxBitmapButton6",
              "1 Minute Trend", "I1", "I1Sel", "I1Disabled");
    AddButton(m_rightStrip, WxBitmapButton7, ID_SPAN_10MIN, wxPoint(240, 0), "WxBitmapButton7",
              "10 Minutes Trend", "I10", "I10Sel", "I10Disabled");
    AddButton(m_rightStrip, WxBitmapButton9, ID_SPAN_1HOUR, wxPoint(280, 0), "WxBitmapButton9",
              "1 Hour Trend", "I60", "I60Sel", "I60Disabled");
    AddButton(m_rightStrip, WxBitmapButton8, ID_SPAN_MANUAL, wxPoint(320, 0), "WxBitmapButton8",
              "Set Length Manually", "IManual", "IManualSel", "IManualDisabled");
    AddButton(m_rightStrip, WxBitmapButton10, ID_MOVE_LEFT_PAGE, wxPoint(370, 0),
              "WxBitmapButton10", "Move left by page", "ILeftPage", nullptr, "ILeftPageDisabled");
    AddButton(m_rightStrip, WxBitmapButton11, ID_MOVE_LEFT_GRID, wxPoint(410, 0),
              "WxBitmapButton11", "Move left by grid", "ILeftStep", nullptr, "ILeftStepDisabled");
    AddButton(m_rightStrip, WxBitmapButton12, ID_MOVE_RIGHT_GRID, wxPoint(450, 0),
              "WxBitmapButton12", "Move right by grid", "IRightStep", nullptr,
              "IRightStepDisabled");
    AddButton(m_rightStrip, WxBitmapButton13, ID_MOVE_RIGHT_PAGE, wxPoint(490, 0),
              "WxBitmapButton13", "Move right by page", "IRightPage", nullptr,
              "IRightPageDisabled");
    AddButton(m_rightStrip, WxBitmapButton14, ID_PRINT, wxPoint(540, 0), "WxBitmapButton14",
              "Print current trend graph", "IPrint", nullptr, "IPrintDisabled");

    SetTitle("Velora v1.0");
    // Comes last because it touches the status text and the buttons created above.
    RefreshToolbar();
}

// Works everything out again from the view's current state, so it has to be called after a change
// to that state, the port, the patient or the span for the strips to show it.
void VeloraFrm::RefreshToolbar()
{
    switch (m_view.m_viewState) {
    case ViewCom:
        m_view.m_viewLabel =
            wxString::Format(" <%d> : COM%d.\r\n ", kViewNumber, m_view.m_comPort) +
            m_view.m_patient.PatientNameText();
        break;
    case ViewFile:
        m_view.m_viewLabel = wxString::Format(" <%d> : File. \r\n ", kViewNumber) +
                             m_view.m_patient.PatientNameText();
        break;
    default:
        m_view.m_viewLabel = wxString::Format(" <%d> : Not Active.", kViewNumber);
        break;
    }
    WxStaticText1->SetLabel(m_view.m_viewLabel);
    // Wrap puts line breaks into the control's own label, so it has to follow each SetLabel;
    // m_viewLabel keeps the unwrapped text.
    WxStaticText1->Wrap(WxStaticText1->GetSize().x);

    // Only the picture depends on the state here: the button stays enabled even while it shows
    // IActionDis.
    WxBitmapButton5->SetBitmapLabel(
        LoadIconBitmap(m_view.m_viewState == ViewNotActive ? "IActionDis" : "IAction"));
    WxBitmapButton5->Enable(true);

    const bool review = m_view.m_viewState == ViewFile;
    wxBitmapButton* reviewButtons[] = {WxBitmapButton6,  WxBitmapButton7,  WxBitmapButton9,
                                       WxBitmapButton8,  WxBitmapButton10, WxBitmapButton11,
                                       WxBitmapButton12, WxBitmapButton13, WxBitmapButton14,
                                       WxBitmapButton15, WxBitmapBtnOption};
    // Options is switched along with the review buttons although it sits on the left strip;
    // Library is not in the list and keeps its state.
    for (wxBitmapButton* button : reviewButtons)
        button->Enable(review);
    wxBitmapButton* moveButtons[] = {WxBitmapButton10, WxBitmapButton11, WxBitmapButton12,
                                     WxBitmapButton13};
    for (wxBitmapButton* button : moveButtons)
        button->Show(review);
    // The span icons matter only in review, so in other states they keep whatever was last set.
    if (!review)
        return;

    const int span = m_view.m_spanSeconds;
    WxBitmapButton6->SetBitmapLabel(LoadIconBitmap(span == 60 ? "I1Sel" : "I1"));
    WxBitmapButton7->SetBitmapLabel(LoadIconBitmap(span == 600 ? "I10Sel" : "I10"));
    WxBitmapButton9->SetBitmapLabel(LoadIconBitmap(span == 3600 ? "I60Sel" : "I60"));
    // A span that matches none of the presets counts as manual: 300 seconds lights the manual
    // button, 600 the ten minute one, so exactly one of the four is shown selected.
    const bool manual = span != 60 && span != 600 && span != 3600;
    WxBitmapButton8->SetBitmapLabel(LoadIconBitmap(manual ? "IManualSel" : "IManual"));
}
