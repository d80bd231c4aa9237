#include "data/more_info.h"

#include "data/patient_sex.h"
#include "data/session_header.h"

#include <algorithm>
#include <cstdint>

namespace {

wxString LengthText(int64_t t)
{
    if (t <= 59)
        return wxString::Format("%d sec.", static_cast<int>(t));
    if (t <= 3599)
        return wxString::Format("%d min %d sec.", static_cast<int>(t / 60),
                                static_cast<int>(t % 60));
    return wxString::Format("%d hour %d min %d sec.", static_cast<int>(t / 3600),
                            static_cast<int>(t % 3600 / 60), static_cast<int>(t % 60));
}

} // namespace

wxString MoreInfoText(const SessionHeader& header)
{
    // The recording lasts one second less than it has samples: the first sample is
    // taken at its start. A session without samples lasts nothing, not -1 seconds.
    const int64_t t = std::max<int64_t>(static_cast<int64_t>(header.sampleCount) - 1, 0);
    wxString text;
    text << "Name\t: " << header.PatientNameText() << "\n";
    text << "Start Time : " << header.StartTimeText() << "\n";
    text << "Time Length : " << LengthText(t) << "\n";
    text << "Sex\t: " << SexText(header.sex) << "\n";
    text << "Age\t: " << wxString::Format("%d", header.age) << "\n";
    text << "Height / cm : " << wxString::Format("%d", header.height) << "\n";
    text << "Weight / kg : " << wxString::Format("%d", header.weight) << "\n";
    text << "Comments : \n" << header.CommentsText();
    return text;
}
