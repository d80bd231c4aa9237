/*
 * Slides a three-byte window over the stream: a decoded frame moves it by three, anything else by
 * one, which is how Feed finds the frame boundary again after a lost or stray byte. Feed and
 * Finish both save through EndRecording, while Restart skips the save. The record and the carried
 * bytes are used without a lock, so calls must not overlap.
 */
#include "device/recording_receiver.h"

#include <utility>

RecordingReceiver::RecordingReceiver(CSessionData& record, SaveRecording save)
    : m_record(record), m_save(std::move(save))
{
}

ReceptionSummary RecordingReceiver::Feed(const uint8_t* bytes, size_t count)
{
    ReceptionSummary summary;
    const size_t carried = m_carryCount;
    const size_t total = carried + count;
    // The carried bytes come first: the batch is read as if it followed them.
    auto at = [&](size_t i) { return i < carried ? m_carry[i] : bytes[i - carried]; };
    size_t i = 0;
    while (i + 3 <= total) {
        switch (m_record.DecodeFrame(at(i), at(i + 1), at(i + 2))) {
        case SampleStored:
            ++summary.samplesStored;
            i += 3;
            break;
        case HeaderStored:
            ++summary.headersStored;
            i += 3;
            break;
        case RecordingEnded:
            // The ending header is not stored: the next recording brings its own.
            EndRecording();
            ++summary.recordingsEnded;
            i += 3;
            break;
        default:
            i += 1;
            break;
        }
    }
    uint8_t rest[2] = {0, 0};
    // Fewer than three bytes remain. With 1 carried byte and a batch of 7, total is 8: two frames
    // bring i to 6 and left is 2.
    const size_t left = total - i;
    for (size_t k = 0; k < left; ++k)
        rest[k] = at(i + k);
    m_carry[0] = rest[0];
    m_carry[1] = rest[1];
    m_carryCount = left;
    return summary;
}

void RecordingReceiver::Finish()
{
    m_carryCount = 0;
    if (m_record.Count() != 0)
        EndRecording();
    else
        m_record.Reset();
}

void RecordingReceiver::Restart()
{
    m_carryCount = 0;
    m_record.Reset();
}

void RecordingReceiver::EndRecording()
{
    if (m_save)
        m_save(m_record);
    m_record.Reset();
}
