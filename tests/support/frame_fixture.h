#pragma once

#include "app/velora_frm.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

// A main frame of the program's own size, shown, for each test; destroyed after it.
class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new VeloraFrm(nullptr);
        m_frame->SetMinSize(wxSize(800, 600));
        m_frame->SetSize(800, 600);
        m_frame->Show();
        PumpEvents();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        PumpEvents();
    }

    void Click(int id) { ClickButton(*m_frame, id); }

    VeloraFrm* m_frame = nullptr;
};
