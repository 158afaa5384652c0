#include "StMediator.h"

#include <gtest/gtest.h>

namespace {

struct TIntIn : TMedParam { int Value = 0; };
struct TIntOut : TMedParam { int Value = -1; };

} // namespace

TEST(Mediator, NamesCompareWithoutCaseAndReplace)
{
    TStMediator m;
    m.AddTyped<TIntIn, TIntOut>("FileMgr_GetCount", [](const TIntIn *in, TIntOut *out) { out->Value = in->Value + 1; });
    EXPECT_TRUE(m.IsHandled("filemgr_getcount"));
    TIntIn in;
    in.Value = 4;
    TIntOut out;
    EXPECT_TRUE(m.Handle("FILEMGR_GETCOUNT", &in, &out));
    EXPECT_EQ(out.Value, 5);

    m.AddTyped<TIntIn, TIntOut>("filemgr_GetCount", [](const TIntIn *in, TIntOut *out) { out->Value = in->Value * 10; });
    EXPECT_EQ(m.Count(), 1);
    TIntOut out2;
    m.Handle("FileMgr_GetCount", &in, &out2);
    EXPECT_EQ(out2.Value, 40);
}

TEST(Mediator, UnhandledNameLeavesOutputToTheCaller)
{
    TStMediator m;
    TIntIn in;
    TIntOut out;
    EXPECT_FALSE(m.IsHandled("UI_Nothing"));
    EXPECT_FALSE(m.Handle("UI_Nothing", &in, &out));
    EXPECT_EQ(out.Value, -1);
    m.Add("UI_Something", [](const TMedParam *, TMedParam *) {});
    m.Remove("ui_something");
    EXPECT_FALSE(m.IsHandled("UI_Something"));
}

TEST(Mediator, HandlerMayRemoveItselfWhileRunning)
{
    TStMediator m;
    int calls = 0;
    m.Add("Once", [&m, &calls](const TMedParam *, TMedParam *) {
        std::string keep = "captured state stays valid";
        m.Remove("Once");
        ++calls;
        EXPECT_EQ(keep.size(), 26u);
    });
    EXPECT_TRUE(m.Handle("Once", nullptr, nullptr));
    EXPECT_FALSE(m.Handle("Once", nullptr, nullptr));
    EXPECT_EQ(calls, 1);
}

TEST(Mediator, ObserverNotifiesAllAndSurvivesRemovalDuringNotify)
{
    TStObserver<int> obs;
    int sum = 0;
    int second = 0;
    obs.Add([&](int v) { sum += v; obs.Remove(second); });
    second = obs.Add([&](int v) { sum += 10 * v; });
    obs.Notify(2);
    EXPECT_EQ(sum, 22);
    obs.Notify(1);
    EXPECT_EQ(sum, 23);
}
