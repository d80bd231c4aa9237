/*
 * Builds the callbacks through which the CSV import puts its questions to the user. CsvQuestions
 * only stores them; each dialog is made when the import calls its callback, and the answer goes
 * back as the return value. Cancelling has a value of its own in both cases: 0 seconds or
 * CsvDateOrder::Undecided.
 */
#include "dialogs/csv_questions.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>

const char* const kIntervalQuestion =
    "This file has no time column.\nHow many seconds lie between its rows?";
const char* const kDateOrderQuestion =
    "Nothing in this file tells whether its dates are day first or month first.\n"
    "How are they written?";

namespace {

// GTK gives a list of two or three rows less height than its scroll bar needs, and
// complains; a few rows more of room keep every row and the bar whole.
void GiveTheListRoom(wxSingleChoiceDialog& dialog)
{
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* list = dynamic_cast<wxListBox*>(child)) {
            // The width stays the list's own best; only the height is raised, to six text lines at
            // least.
            const wxSize best = list->GetBestSize();
            list->SetMinSize(wxSize(best.x, std::max(best.y, 6 * list->GetCharHeight())));
        }
    }
    dialog.Fit();
}

int AskInterval(wxWindow* parent)
{
    // The choices are added in this order, so the selected index also picks the seconds: index 2
    // is 4.
    static const int kSeconds[] = {1, 2, 4};
    wxArrayString choices;
    for (int seconds : kSeconds)
        choices.Add(wxString::Format(seconds == 1 ? "%d second" : "%d seconds", seconds));
    wxSingleChoiceDialog dialog(parent, kIntervalQuestion, "Seconds between rows", choices);
    GiveTheListRoom(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return 0;
    return kSeconds[dialog.GetSelection()];
}

CsvDateOrder AskDateOrder(wxWindow* parent, CsvDateOrder proposed, const wxString& example)
{
    const std::string date = example.utf8_string();
    // Must keep the order of the two choices below, as the selection indexes it.
    const CsvDateOrder orders[] = {CsvDateOrder::DayFirst, CsvDateOrder::MonthFirst};
    wxArrayString choices;
    choices.Add("Day first: " + example + " is " + CsvDateAsRead(date, orders[0]));
    choices.Add("Month first: " + example + " is " + CsvDateAsRead(date, orders[1]));
    wxSingleChoiceDialog dialog(parent, kDateOrderQuestion, "Order of day and month", choices);
    GiveTheListRoom(dialog);
    // Any proposal other than month first, Undecided included, preselects day first.
    dialog.SetSelection(proposed == CsvDateOrder::MonthFirst ? 1 : 0);
    if (dialog.ShowModal() != wxID_OK)
        return CsvDateOrder::Undecided;
    return orders[dialog.GetSelection()];
}

} // namespace

CsvReadOptions CsvQuestions(wxWindow* parent)
{
    CsvReadOptions options;
    // Both callbacks hold the bare pointer, so the parent window must still exist when the import
    // asks.
    options.askInterval = [parent] { return AskInterval(parent); };
    options.askDateOrder = [parent](CsvDateOrder proposed, const wxString& example) {
        return AskDateOrder(parent, proposed, example);
    };
    return options;
}
