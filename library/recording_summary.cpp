/*
 * Reads one recording and reduces it to the figures and texts the library keeps.
 * SummariseRecording takes the facts of the open file, reads and analyses it, then takes the stamp
 * again by path. The caller's summary is assigned only after the two stamps agree, so a refused
 * file leaves it as it was.
 */
#include "library/recording_summary.h"
#include "analysis/analysis_criteria.h"
#include "interchange/recording_open.h"
#include "data/session_data.h"
#include "data/session_file_open.h"
#include "data/session_header.h"
#include "data/user_message.h"
#include "library/file_facts.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <wx/file.h>

namespace {

const char* KindName(RecordingKind kind)
{
    switch (kind) {
    case RecordingKind::Session:
        return "session";
    case RecordingKind::Edf:
        return "edf";
    case RecordingKind::Csv:
        return "csv";
    case RecordingKind::Unknown:
        break;
    }
    return "";
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

} // namespace

StandardFigures StandardFiguresOf(const StandardIndices& indices)
{
    StandardFigures f;
    f.validSeconds = indices.validSeconds;
    f.meanSpO2 = indices.meanSpO2;
    f.nadir = indices.nadir;
    f.t90Percent = indices.t90Percent;
    f.ct90Minutes = indices.ct90Minutes;
    f.odi3 = indices.odi3;
    f.odi4 = indices.odi4;
    // Only the number of drops is kept; the lists themselves stay behind with the indices.
    f.odi3Events = static_cast<int32_t>(indices.drops3.size());
    f.odi4Events = static_cast<int32_t>(indices.drops4.size());
    f.desaturationArea = indices.desaturationArea;
    return f;
}

bool StampOf(const std::string& path, FileStamp& stamp, std::string& reason)
{
    FileFacts facts;
    if (!FactsOf(path, facts, reason))
        return false;
    stamp = facts.stamp;
    return true;
}

std::string StartKeyOf(const std::string& startTime)
{
    const StartTime start = StartTime::Parse(startTime);
    if (!start.Known())
        return std::string();
    char key[64];
    // "03/05/24 22:14:09" becomes "2024-03-05 22:14:09". The padding to fixed widths lets the keys
    // be compared as plain text.
    std::snprintf(key, sizeof key, "%04d-%02d-%02d %02d:%02d:%02d", 2000 + start.YearOfCentury(),
                  start.Month(), start.Day(), start.Hour(), start.Minute(), start.Second());
    return key;
}

bool SummariseRecording(const std::string& path, RecordingSummary& summary, std::string& reason)
{
    // The program's own words for a refused file, kept for the caller.
    reason.clear();
    ScopedThreadUserMessageSink sink([&reason](const wxString& text, const wxString&, long) {
        // Only the first message is kept; later ones do not replace it.
        if (reason.empty())
            reason = Utf8(text);
    });

    wxFile file;
    if (!OpenSessionFileForReading(wxString::FromUTF8(path), file))
        return false;
    FileFacts before;
    // Asked of the open file, not the path, so the stamp belongs to the very file being read even
    // if the path is given to another meanwhile.
    if (!FactsOfOpen(file.fd(), before, reason))
        return false;
    uint8_t head[4096];
    const ssize_t got = file.Read(head, sizeof head);
    // An empty file or a failed read leaves the kind unknown, which is stored as an empty text if
    // the file opens all the same.
    const RecordingKind kind =
        got > 0 ? RecordingKindOf(head, static_cast<size_t>(got)) : RecordingKind::Unknown;

    auto record = std::make_unique<CSessionData>();
    SessionHeader header;
    const AnalysisCriteria criteria;
    if (!OpenRecordingFile(file, header, *record, criteria)) {
        // A refusal that sent no message still needs a reason for the caller.
        if (reason.empty())
            reason = "File format error, can not open this file!";
        return false;
    }
    // A file rewritten while it was read gives figures of neither version.
    FileStamp after;
    // Asked by path this time: a new file put in place under the same name shows another inode,
    // which the open file would not reveal.
    if (!StampOf(path, after, reason))
        return false;
    if (after != before.stamp) {
        reason = "The file changed while it was read.";
        return false;
    }

    // Clearing first keeps figures of an earlier recording from surviving in fields that are set
    // only under a condition.
    summary = RecordingSummary();
    summary.path = path;
    summary.stamp = after;
    summary.kind = KindName(kind);
    summary.patientName = Utf8(header.PatientNameText());
    summary.age = header.age;
    summary.sex = header.sex;
    summary.height = header.height;
    summary.weight = header.weight;
    summary.comments = Utf8(header.CommentsText());
    summary.startTime = Utf8(header.StartTimeText());
    summary.startKey = StartKeyOf(summary.startTime);
    summary.samples = static_cast<int32_t>(record->Count());
    const SessionAnalysis& analysis = record->Analysis();
    // Samples count as seconds, so 40 events in 28800 samples give 40 * 3600 / 28800 = 5.0 per
    // hour. With no samples the index stays unset, which also avoids dividing by zero.
    if (record->Count() > 0)
        summary.desatIndex = analysis.m_desatEvents.size() * 3600.0 / record->Count();
    summary.standard = StandardFiguresOf(ComputeStandardIndices(analysis.m_spo2Series));
    return true;
}
