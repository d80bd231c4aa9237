#pragma once

#include "data/session_data.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// The bytes of the longest recording the device sends: its header, a data frame for
// each sample the record keeps, and the header that ends it.
constexpr size_t kLongestRecordingBytes = 3 * (static_cast<size_t>(kSampleCapacity) + 2);

// What one batch of received bytes did to the record.
struct ReceptionSummary
{
    uint32_t samplesStored = 0;
    uint32_t headersStored = 0;
    uint32_t recordingsEnded = 0;

    // Whether the device spoke: a header or a sample was stored. A download ends when
    // it has not for kDownloadEndSilenceMs.
    bool FramesStored() const { return samplesStored > 0 || headersStored > 0; }
};

// A download is over when the device has sent no header and no sample for this
// long, or when its link broke and this long has passed.
constexpr int kDownloadEndSilenceMs = 3000;

// Saves a finished recording; the receiver empties the record afterwards, whatever
// became of it (the callback tells the user when it could not be kept).
using SaveRecording = std::function<void(CSessionData& record)>;

// The reception of the oximeter's stream, shared by the program and velora-cli:
// bytes go in as they arrive, in batches of any size; three at a time they go through
// the record's decoder, one byte further when they form no frame. A recording is
// saved when the header that ends it arrives, and the record is emptied at once, so
// the next recording starts from nothing and is saved with its own header. Up to two
// bytes of a frame split across batches wait for the next batch.
class RecordingReceiver
{
public:
    RecordingReceiver(CSessionData& record, SaveRecording save);

    ReceptionSummary Feed(const uint8_t* bytes, size_t count);
    // The stream is over: what the record holds (a recording without its end header)
    // is saved, and the record emptied. Leftover bytes of a frame are dropped.
    void Finish();
    // Starts over: the record is emptied without saving, and a partial frame dropped.
    void Restart();

    CSessionData& Record() { return m_record; }

private:
    void EndRecording();

    CSessionData& m_record;
    SaveRecording m_save;
    uint8_t m_carry[2] = {0, 0};
    size_t m_carryCount = 0;
};
