/*
 * Checks the trace at three points: how a WIN_TRACE value is parsed, which name a message gets for
 * a class, and the lines written to standard error while windows receive messages. The first two
 * are tables of cases that need no window. The last uses a fixture whose tests create their
 * windows, set the filter through configureTrace and then capture standard error.
 */
#include "wm/MessageTrace.h"

#include "wm/WmTestSupport.h"

namespace wmtest {
namespace {

TEST(MessageTraceSettings, ReadTheKindAndTheNamesAndRefuseWhatTheyDoNotKnow) {
    struct Case {
        const char* value;
        bool ok;
        bool messages;
        std::vector<std::string> only;
        const char* errorPart;
    } cases[] = {
        {"", true, false, {}, ""},
        {"messages", true, true, {}, ""},
        {"messages:WM_PAINT", true, true, {"WM_PAINT"}, ""},
        {"messages:WM_PAINT,WM_TIMER,BM_SETCHECK",
         true,
         true,
         {"WM_PAINT", "WM_TIMER", "BM_SETCHECK"},
         ""},
        {"message", false, false, {}, "unknown trace \"message\""},
        {"messages:WM_PAINTS", false, false, {}, "unknown message \"WM_PAINTS\""},
        {"messages:WM_PAINT,", false, false, {}, "unknown message \"\""},
        {"messages:", false, false, {}, "unknown message \"\""},
    };
    for (const Case& c : cases) {
        wm::TraceSettings settings;
        std::string error;
        EXPECT_EQ(wm::parseTraceSettings(c.value, settings, error), c.ok) << c.value;
        EXPECT_EQ(settings.messages, c.messages) << c.value;
        EXPECT_EQ(settings.only, c.only) << c.value;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.value << ": " << error;
    }
}

// BM_SETCHECK and WM_USER + 1 are the same number, so those two rows differ in class alone; button
// and Static also show that the case of a class name does not matter.
TEST(MessageTraceNames, TheControlsOwnMessagesAreNamedAfterTheirClass) {
    struct Case {
        UINT message;
        const char* windowClass;
        const char* name;
    } cases[] = {
        {WM_PAINT, "Recorder", "WM_PAINT"},     {WM_DDE_EXECUTE, "", "WM_DDE_EXECUTE"},
        {BM_SETCHECK, "button", "BM_SETCHECK"}, {EM_SETSEL, "EDIT", "EM_SETSEL"},
        {STM_SETICON, "Static", "STM_SETICON"}, {DM_GETDEFID, WC_DIALOG, "DM_GETDEFID"},
        {WM_USER + 1, "PelSetup", "WM_USER+1"}, {0x0093, "Recorder", "0x0093"},
        {0xC000, "Recorder", "0xC000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wm::messageName(c.message, c.windowClass), c.name) << c.message;
    }
}

class MessageTraceTest : public WmTest {
protected:
    void TearDown() override {
        // The settings outlive a test, so they are put back to tracing nothing before the base
        // class's own teardown runs.
        wm::configureTrace(wm::TraceSettings{});
        WmTest::TearDown();
    }
};

TEST_F(MessageTraceTest, OnlyTheNamedMessagesAreWrittenWithTheirWindowAndParameters) {
    HWND top = topLevel();
    HWND inner = child(top, 10, 10, 50, 50);
    // Handles what creating the windows left in the queue before the capture starts.
    pump();
    wm::configureTrace(wm::TraceSettings{true, {"WM_COMMAND", "WM_SETTEXT"}});
    testing::internal::CaptureStderr();
    // A posted message is traced when pump dispatches it, so its line comes before that of
    // WM_SETTEXT, sent afterwards.
    PostMessage(top, WM_COMMAND, 0x12, 0x345678);
    SendMessage(inner, WM_USER + 5, 0, 0);  // not asked for
    pump();
    SendMessage(inner, WM_SETTEXT, 0, 0);
    std::string trace = testing::internal::GetCapturedStderr();
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "[msg] Recorder id=0 hwnd=0x%04X WM_COMMAND wParam=0x0012 lParam=0x00345678\n"
                  "[msg] Recorder id=0 hwnd=0x%04X WM_SETTEXT wParam=0x0000 lParam=0x00000000\n",
                  top, inner);
    EXPECT_EQ(trace, expected);
}

// Sends a second message while handling WM_USER, to the window whose handle comes in wParam; that
// nesting is what indents the second line.
LRESULT forwardingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) return SendMessage(static_cast<HWND>(wParam), WM_USER + 1, 0, 0);
    return recorderProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageTraceTest, WhatAProcedureSendsWhileItHandlesAMessageIsIndented) {
    WNDCLASS wc{};
    wc.lpfnWndProc = forwardingProc;
    wc.lpszClassName = "Forwarder";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND top = topLevel();
    HWND forwarder = child(top, 0, 0, 10, 10, "Forwarder");
    // An empty list traces every message, so other lines may stand among these and the test
    // searches for parts.
    wm::configureTrace(wm::TraceSettings{true, {}});
    testing::internal::CaptureStderr();
    PostMessage(forwarder, WM_USER, top, 0);
    pump();
    std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_NE(trace.find("[msg] Forwarder id=0 hwnd="), std::string::npos) << trace;
    EXPECT_NE(trace.find(" WM_USER+0 wParam="), std::string::npos) << trace;
    // One blank belongs to the prefix and two to the depth of one.
    EXPECT_NE(trace.find("\n[msg]   Recorder id=0 hwnd="), std::string::npos) << trace;
    EXPECT_NE(trace.find(" WM_USER+1 wParam="), std::string::npos) << trace;
}

}  // namespace
}  // namespace wmtest
