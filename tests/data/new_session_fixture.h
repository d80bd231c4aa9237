#pragma once

#include "dialogs/new_person_dlg.h"
#include "data/wall_clock.h"
#include "tests/data/temp_dir.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/filefn.h>

// 2024-03-15 02:30:00 UTC.
constexpr int64_t kOpeningTime = 1710469800;

// A fresh program folder as the working directory, so that the data directory is
// its "Data"; the clock fixed at kOpeningTime; a probe that finds `m_ports`.
class NewSessionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDir = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(m_folder.Path()));
    }
    void TearDown() override
    {
        // A dialog's file chooser is deleted at idle time, and it must be gone before
        // its folder is: GTK reports a vanished folder in a modal box of its own.
        PumpEvents();
        wxSetWorkingDirectory(m_previousDir);
    }

    TempDir m_folder;
    wxString m_previousDir;
    int64_t m_now = kOpeningTime;
    std::vector<int> m_ports{3, 7};
    ScopedWallClock m_clock{[this] { return m_now; }};
    ScopedDeviceProbe m_probe{[this](std::vector<int>& ports) {
        ports = m_ports;
        return !ports.empty();
    }};
};
