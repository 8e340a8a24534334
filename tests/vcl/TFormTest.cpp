/*
 * Real windows are created and driven by messages sent straight to them, with no message loop in
 * the tests. The form's handle gives access to its style, its size and its child controls by ID.
 * Because SendMessageW returns only when the click has been handled, results can be checked on the
 * next line; where a handler throws, a second thread has to close the error box before that call
 * can return.
 */
#include "FormImpl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TApplication.h"
#include "TButton.h"
#include "TestForm.h"
#include "Win32.h"

namespace {

using vcl::testing::TestFormSpec;

TEST(TForm, HasTheClientSizeAskedForAndCannotBeResized) {
    vcl::TForm form(TestFormSpec());
    RECT client{};
    GetClientRect(form.Backend().Handle(), &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height, without the
    // frame and the caption.
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    const LONG style = GetWindowLongW(form.Backend().Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX), 0);
    EXPECT_NE(style & WS_CAPTION, 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
}

TEST(TForm, TabFollowsTheTabOrderNotTheOrderOfCreation) {
    vcl::TForm form(TestFormSpec());
    // Buttons are created in the order 203, 200, 204, 201, 202, so following the order of creation
    // would give a different list from the one expected.
    const int tabOrders[] = {3, 0, 4, 1, 2};
    std::vector<std::unique_ptr<vcl::TButton>> buttons;
    for (const int tabOrder : tabOrders)
        buttons.push_back(std::make_unique<vcl::TButton>(form, vcl::ControlSpec{.id = 200 + tabOrder,
                                                                                .top = 30 * tabOrder,
                                                                                .width = 80,
                                                                                .height = 25,
                                                                                .caption = "b",
                                                                                .tabOrder = tabOrder}));

    std::vector<int> ids;
    HWND control = GetNextDlgTabItem(form.Backend().Handle(), nullptr, FALSE);
    // Six steps for five buttons: the last one shows that Tab goes from 204 back to 200.
    for (int i = 0; i < 6 && control; ++i) {
        ids.push_back(GetDlgCtrlID(control));
        control = GetNextDlgTabItem(form.Backend().Handle(), control, FALSE);
    }
    EXPECT_EQ(ids, (std::vector<int>{200, 201, 202, 203, 204, 200}));
}

TEST(TForm, AClickRunsTheButtonsOwnHandler) {
    vcl::TForm form(TestFormSpec());
    vcl::TButton first(form, {.id = 201, .width = 80, .height = 25, .caption = "1"});
    vcl::TButton second(form, {.id = 202, .top = 30, .width = 80, .height = 25, .caption = "2", .tabOrder = 1});
    std::vector<int> clicked;
    first.OnClick = [&] { clicked.push_back(1); };
    second.OnClick = [&] { clicked.push_back(2); };
    form.Show();

    // The second button is clicked first, so handlers mixed up between the buttons would give 1,
    // 2.
    SendMessageW(GetDlgItem(form.Backend().Handle(), 202), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(form.Backend().Handle(), 201), BM_CLICK, 0, 0);
    EXPECT_EQ(clicked, (std::vector<int>{2, 1}));
}

// Closes the first error box of this process with the given caption and
// keeps the text it showed.
class ErrorBoxCloser {
public:
    // The thread starts during construction and uses the other members at once, so thread_ has to
    // stay the last one declared.
    explicit ErrorBoxCloser(std::wstring caption) : caption_(std::move(caption)), thread_([this] { Run(); }) {}
    ~ErrorBoxCloser() { Stop(); }
    // Waiting for the thread first makes it safe to read text_ without a lock. Call it only once
    // the box is gone, because it also ends the search.
    std::wstring Text() {
        Stop();
        return text_;
    }

private:
    void Stop() {
        stop_ = true;
        // Text and the destructor both come here, and a thread can be joined only once.
        if (thread_.joinable()) thread_.join();
    }
    void Run() {
        // The deadline ends the search even if no box ever appears.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            // #32770 is the window class of dialogs, message boxes included; the caption tells
            // this one from others.
            if (HWND box = FindWindowW(L"#32770", caption_.c_str())) {
                wchar_t text[512] = L"";
                GetDlgItemTextW(box, 0xFFFF, text, 512);
                text_ = text;
                // The text is taken before this, since OK destroys the box. Posting does not wait
                // for the box's own thread.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::wstring caption_;
    std::wstring text_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(TForm, AnExceptionFromAHandlerIsShownAndTheFormGoesOn) {
    vcl::Application.Title = "vcl error test";
    vcl::TForm form(TestFormSpec());
    vcl::TButton failing(form, {.id = 201, .width = 80, .height = 25, .caption = "1"});
    vcl::TButton working(form, {.id = 202, .top = 30, .width = 80, .height = 25, .caption = "2", .tabOrder = 1});
    failing.OnClick = [] { throw std::runtime_error("the disk is full"); };
    bool workingClicked = false;
    working.OnClick = [&] { workingClicked = true; };
    form.Show();

    // The closer must be running before the click, which does not return while the box is open.
    ErrorBoxCloser closer(L"vcl error test");
    SendMessageW(GetDlgItem(form.Backend().Handle(), 201), BM_CLICK, 0, 0);
    // The exception's text had no full stop; the form adds one.
    EXPECT_EQ(closer.Text(), L"the disk is full.");

    // A click on the other button shows that the exception ended neither the window nor its
    // handling of messages.
    SendMessageW(GetDlgItem(form.Backend().Handle(), 202), BM_CLICK, 0, 0);
    EXPECT_TRUE(workingClicked);
    EXPECT_TRUE(IsWindow(form.Backend().Handle()));
}

}  // namespace
