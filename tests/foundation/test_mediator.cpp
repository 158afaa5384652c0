/*
 * Checks message dispatch by name and a callback list, mainly where handlers change the registry
 * while they run. A mediator maps a name to one handler; Handle passes input and output objects
 * and tells by its result whether a handler existed, while Ask creates the output itself and
 * returns it as an optional. An observer calls its callbacks in turn and identifies them by the
 * number that Add returned. Running handlers have to stay alive even after they remove or replace
 * their own entry.
 */
#include "StMediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TIntIn : TMedParam { int Value = 0; };
// The -1 start value lets a test tell an output that was not written from a real answer.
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

    // The different case still names the same entry, so the count stays 1 and the input 4 now
    // gives 40 instead of 5.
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
    // Handle reports the miss through its result only; the caller's default stays in place.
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
        // This reads a captured reference after the entry is gone, so it needs Handle to keep the
        // running handler alive until it returns.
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
    // The number in second is filled in by the next statement, before any notification. The later
    // Notify(1) removes the same number again, which has to be harmless.
    obs.Add([&](int v) { sum += v; obs.Remove(second); });
    second = obs.Add([&](int v) { sum += 10 * v; });
    // The second callback is gone before its turn comes.
    obs.Notify(2);
    EXPECT_EQ(sum, 2);
    obs.Notify(1);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(obs.Count(), 1);
}

TEST(Mediator, ObserverCallbackMayRemoveItselfAndAddOthers)
{
    TStObserver<int> obs;
    std::vector<int> calls;
    int self = 0;
    self = obs.Add([&](int v) {
        std::string keep = "state of the running callback";
        obs.Remove(self);
        obs.Add([&](int w) { calls.push_back(100 + w); });
        calls.push_back(v);
        EXPECT_EQ(keep.size(), 29u);
    });
    obs.Notify(1); // the callback added now waits for the next notification
    // Only the added callback is left: it records 102, while the first one has already removed
    // itself.
    obs.Notify(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
}

namespace {

struct TOtherOut : TMedParam { bool Flag = false; };

} // namespace

TEST(Mediator, AskGivesEveryDispatchAFreshOutput)
{
    TStMediator m;
    // A handler that answers only for odd inputs and leaves the output
    // untouched otherwise: a reused output object would leak the old answer.
    m.AddTyped<TIntIn, TIntOut>("Half", [](const TIntIn *in, TIntOut *out) {
        if (in->Value % 2)
            out->Value = in->Value * 100;
    });
    TIntIn in;
    in.Value = 3;
    auto first = m.Ask<TIntOut>("half", &in);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Value, 300);
    in.Value = 4;
    auto second = m.Ask<TIntOut>("HALF", &in);
    ASSERT_TRUE(second.has_value());
    // An even input leaves the output unwritten, so -1 shows that the 300 from the first call was
    // not carried over.
    EXPECT_EQ(second->Value, -1);

    // No handler gives an empty optional, which differs from a handler that ran without answering.
    EXPECT_FALSE(m.Ask<TIntOut>("Unknown", &in).has_value());
    EXPECT_EQ(m.Ask<TIntOut>("Unknown", &in).value_or(TIntOut{}).Value, -1);
}

TEST(Mediator, TypedHandlerTakesMissingSidesAsNullAndRefusesWrongTypes)
{
    TStMediator m;
    bool sawNullIn = false;
    m.AddTyped<TIntIn, TIntOut>("Ev", [&](const TIntIn *in, TIntOut *out) {
        sawNullIn = (in == nullptr);
        if (out)
            out->Value = 7;
    });
    TIntOut out;
    EXPECT_TRUE(m.Handle("Ev", nullptr, &out));
    EXPECT_TRUE(sawNullIn);
    EXPECT_EQ(out.Value, 7);

    TOtherOut wrong;
    TIntIn in;
    // A parameter of the wrong type raises an exception instead of reaching the handler as a
    // miscast pointer; the second throw below covers the input side.
    EXPECT_THROW(m.Handle("Ev", &in, &wrong), EMediatorError);
    EXPECT_FALSE(wrong.Flag);
    EXPECT_THROW(m.Handle("Ev", &wrong, &out), EMediatorError);
}

TEST(Mediator, HandlerMayReplaceItselfAndDispatchOthers)
{
    TStMediator m;
    std::vector<QString> trace;
    m.Add("Inner", [&](const TMedParam *, TMedParam *) { trace.push_back("inner"); });
    m.Add("Outer", [&](const TMedParam *, TMedParam *) {
        std::string keep = "old handler state";
        // The replacement takes the entry at once, but the old handler finishes first and still
        // uses its captures. The new one runs on the second dispatch.
        m.Add("OUTER", [&](const TMedParam *, TMedParam *) { trace.push_back("new outer"); });
        m.Handle("inner", nullptr, nullptr);
        trace.push_back(QString::fromStdString(keep));
    });
    m.Handle("Outer", nullptr, nullptr);
    m.Handle("Outer", nullptr, nullptr);
    EXPECT_EQ(trace, (std::vector<QString>{"inner", "old handler state", "new outer"}));
}

TEST(Mediator, HandlerExceptionReachesTheCaller)
{
    TStMediator m;
    m.Add("Fails", [](const TMedParam *, TMedParam *) { throw EEntryFunctionError("bad"); });
    EXPECT_THROW(m.Handle("fails", nullptr, nullptr), EEntryFunctionError);
    // A throwing handler stays registered.
    EXPECT_TRUE(m.IsHandled("Fails"));
}
