// Writes the demo recording: a synthetic night of pulse oximetry, made from a fixed
// seed so that every build writes the same bytes. It goes through the decoder and
// the session file writer of a real download.
//
//   make_demo OUTPUT.velR

#include "data/device_frame.h"
#include "data/patient_entries.h"
#include "data/session_data.h"
#include "data/session_header.h"
#include "data/session_save.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

constexpr int kSeconds = 7 * 3600 + 36 * 60; // 22:41 to 06:17
constexpr int kStartHour = 22;
constexpr int kStartMinute = 41;
constexpr double kPi = 3.14159265358979323846;

// Draws from a fixed-start engine by arithmetic of our own: the standard
// distributions may differ from one library to the next, the raw engine may not.
class Dice
{
public:
    explicit Dice(uint32_t seed) : m_engine(seed) {}

    double Uniform(double low, double high)
    {
        return low + (high - low) * (static_cast<double>(m_engine()) / 4294967296.0);
    }
    int Whole(int low, int high) { return static_cast<int>(std::floor(Uniform(low, high + 1))); }
    // Mean 0, spread about 1: the sum of four uniform draws.
    double Bell()
    {
        double sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += Uniform(0, 1);
        return (sum - 2.0) * std::sqrt(3.0);
    }

private:
    std::mt19937 m_engine;
};

struct Night
{
    std::vector<double> spo2;
    std::vector<double> pulse;
};

double Smooth(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// One apnoea: SpO2 falls by `depth` over `fall` seconds, stays low for `hold`,
// recovers within `recovery` and overshoots a little; the pulse sags during the
// fall and surges at the recovery, when the sleeper briefly arouses.
// Returns the second after the event.
int AddDesaturation(Night& night, Dice& dice, int start, double depth)
{
    int fall = dice.Whole(15, 60);
    int hold = dice.Whole(2, 8);
    int recovery = dice.Whole(6, 12);
    double surge = dice.Uniform(5, 14);
    int recoveryStart = start + fall + hold;
    for (int t = start; t < recoveryStart + 60 && t < kSeconds; ++t) {
        double drop = 0;
        double pulse = 0;
        if (t < start + fall) {
            double x = static_cast<double>(t - start) / fall;
            drop = depth * Smooth(x);
            pulse = -3 * x;
        } else if (t < recoveryStart) {
            drop = depth;
            pulse = -3;
        } else {
            double u = t - recoveryStart;
            drop =
                depth * (1 - Smooth(u / recovery)) - 0.8 * Smooth(u / recovery) * std::exp(-u / 20);
            pulse = surge * (u / 5) * std::exp(1 - u / 5);
        }
        night.spo2[t] -= drop;
        night.pulse[t] += pulse;
    }
    return recoveryStart + recovery;
}

// The calm course of the night: sleep onset, a slow pulse that rises towards
// morning, slightly lower saturation in the dream periods.
void AddBaseline(Night& night, const std::vector<std::pair<int, int>>& dreams)
{
    for (int t = 0; t < kSeconds; ++t) {
        double hours = t / 3600.0;
        double dreaming = 0;
        for (auto [from, to] : dreams)
            dreaming = std::max(dreaming, Smooth((t - from) / 300.0) * Smooth((to - t) / 300.0));
        night.spo2[t] = 96.3 + 0.5 * std::sin(2 * kPi * hours / 3.1) - 0.8 * dreaming;
        night.pulse[t] = 63 + 10 * std::exp(-hours / 0.4) + 4 * Smooth((hours - 5.5) / 2) +
                         4 * dreaming + 1.5 * std::sin(2 * kPi * t / 4.3);
    }
}

void AddApnoeas(Night& night, Dice& dice, const std::vector<std::pair<int, int>>& dreams)
{
    int t = 1500;
    while (t < kSeconds - 300) {
        bool inCluster = std::any_of(dreams.begin(), dreams.end(),
                                     [t](auto d) { return t >= d.first && t < d.second; });
        if (inCluster) {
            int end = AddDesaturation(night, dice, t, dice.Uniform(6, 15));
            t = end + dice.Whole(15, 45);
        } else {
            int end = AddDesaturation(night, dice, t, dice.Uniform(4, 8));
            t = end + dice.Whole(360, 1500);
            // A sporadic event never runs into the next cluster's first minutes.
            for (auto [from, to] : dreams) {
                if (t > from && end < from)
                    t = from;
            }
        }
    }
}

void AddNoise(Night& night, Dice& dice)
{
    double spo2Drift = 0;
    double pulseDrift = 0;
    for (int t = 0; t < kSeconds; ++t) {
        spo2Drift = 0.9 * spo2Drift + 0.3 * dice.Bell();
        pulseDrift = 0.95 * pulseDrift + 0.5 * dice.Bell();
        night.spo2[t] += spo2Drift;
        night.pulse[t] += pulseDrift;
    }
}

// The probe slipping off (zeros) and a moment of movement that the oximeter reads
// as nonsense (values below 35).
void AddDropouts(Night& night, Dice& dice)
{
    const std::pair<int, int> probeOff[] = {
        {2 * 3600 + 48 * 60 + 17, 41}, {5 * 3600 + 2 * 60 + 40, 15}, {kSeconds - 23, 23}};
    for (auto [from, length] : probeOff) {
        for (int t = from; t < from + length; ++t)
            night.spo2[t] = night.pulse[t] = 0;
    }
    int movement = 4 * 3600 + 30 * 60 + 5;
    for (int t = movement; t < movement + 7; ++t) {
        night.spo2[t] = dice.Uniform(21, 34);
        night.pulse[t] = dice.Uniform(18, 33);
    }
}

void Encode(double value, int high, uint8_t& out)
{
    out = static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(value)), 0, high));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo OUTPUT.velR\n");
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;

    const std::vector<std::pair<int, int>> dreams = {{5700, 7800},
                                                     {3 * 3600 + 20 * 60, 4 * 3600 + 5 * 60},
                                                     {5 * 3600 + 10 * 60, 6 * 3600},
                                                     {6 * 3600 + 40 * 60, 7 * 3600 + 5 * 60}};
    Dice dice(20260314);
    Night night{std::vector<double>(kSeconds), std::vector<double>(kSeconds)};
    AddBaseline(night, dreams);
    AddApnoeas(night, dice, dreams);
    AddNoise(night, dice);
    AddDropouts(night, dice);

    CSessionData record;
    DecodeFrame(record, EncodeHeaderFrame(kStartHour, kStartMinute));
    for (int t = 0; t < kSeconds; ++t) {
        uint8_t pulse = 0;
        uint8_t spo2 = 0;
        Encode(night.pulse[t], 255, pulse);
        Encode(night.spo2[t], 100, spo2);
        DecodeFrame(record, EncodeFrame({pulse, spo2}));
    }

    PatientEntries patient;
    patient.name = "Demo Patient";
    patient.age = "54";
    patient.height = "178";
    patient.weight = "92";
    patient.sex = "male";
    patient.comments = "Synthetic night for demonstration: clusters of obstructive apnoeas "
                       "in the dream periods, probe dropouts.";
    SessionHeader header;
    FillPatientHeader(header, patient);
    StampSessionHeader(header, record);
    // The device gives only the hour and minute; the date is fixed so that the demo
    // reads the same on every build.
    header.SetStartTime("03/14/26 22:41:00");

    // Written beside and moved into place, so that a failed run leaves no half file.
    wxLogNull quiet;
    wxString output = wxString(argv[1], *wxConvFileName);
    wxString partial = output + ".part";
    wxFile file;
    bool written = file.Create(partial, true) && WriteSessionFile(file, record, header) &&
                   file.Close() && wxRenameFile(partial, output, true);
    if (!written) {
        std::fprintf(stderr, "make_demo: cannot write %s\n", argv[1]);
        wxRemoveFile(partial);
        return 1;
    }
    return 0;
}
