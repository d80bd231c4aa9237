#pragma once

#include "app/frame_test_access.h"
#include "app/velora_frm.h"
#include "tests/support/device_display_test_access.h"
#include "tests/support/gui_test.h"
#include "tests/support/trend_graph_test_access.h"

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

    VeloraFrmTestAccess Inside() const { return VeloraFrmTestAccess(*m_frame); }
    // The view's and the graph's test access, which the frame's own hides here.
    static DeviceDisplayTestAccess Inside(const CDeviceDisplay& view) { return ::Inside(view); }
    static TrendGraphTestAccess Inside(const CTrendGraph& graph) { return ::Inside(graph); }
    // The toolbar's control with this id (ID_OPTIONS ...).
    template <class Control = wxBitmapButton> Control* ToolbarControl(int id) const
    {
        auto* control = dynamic_cast<Control*>(m_frame->FindWindow(id));
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }

    VeloraFrm* m_frame = nullptr;
};
