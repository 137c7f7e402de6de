/*
 * Raises notifications at listening components and plain functions and checks who hears what, in
 * which order and until when. Components subscribe by target and method, or tie a handler to their
 * own life; functions are held by a connection that ends with its holder. Most tests log what each
 * listener heard and compare it after changes: unsubscribing during a raise, destroying a listener
 * or the owner, moving a connection.
 */
#include <gtest/gtest.h>

#include "Tests/Support/Probe.h"

using engine::Notification;
using engine::World;

namespace {

class Listener : public engine::Component {
public:
    // Has to be set before the first raise, as the handlers write through it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> during;
    void Heard(int v) {
        log->push_back(name + std::to_string(v));
        // Runs after the entry is logged, inside the raise, so a test can change the notification
        // from there.
        if (during) during();
    }
    // A second handler on the same component, to show that unsubscribing compares the method and
    // not just the target.
    void Other(int v) { log->push_back(name + "-other" + std::to_string(v)); }
};

// A world of named listeners of one kind, writing what they hear into one log.
template <class T>
struct Crowd {
    World w;
    // Listeners keep a pointer to this vector, so a Crowd must stay where it was built.
    std::vector<std::string> log;
    // Gives each listener an object of its own, so destroying one leaves the others. T needs the
    // members log and name.
    T* Make(const std::string& name) {
        auto* l = w.CreateObject(name)->AddComponent<T>();
        l->log = &log;
        l->name = name;
        return l;
    }
};
using Fixture = Crowd<Listener>;

TEST(Notification, RaisesInOrderAndUnsubscribeRemovesTheLastEqualHandler) {
    Fixture f;
    Notification<int> n;
    auto* a = f.Make("a");
    auto* b = f.Make("b");
    n.Subscribe(a, &Listener::Heard);
    n.Subscribe(b, &Listener::Heard);
    n.Subscribe(a, &Listener::Heard);
    n.Subscribe(a, &Listener::Other);
    n.Raise(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a1", "b1", "a1", "a-other1"}));
    f.log.clear();
    // The order shows which entry went: had the first a.Heard been removed, b2 would come before
    // a2.
    n.Unsubscribe(a, &Listener::Heard);
    n.Raise(2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a2", "b2", "a-other2"}))
        << "the last a.Heard went, the first stays";
    n.Unsubscribe(b, &Listener::Other);  // never subscribed: nothing happens
    EXPECT_EQ(n.HandlerCount(), 3u);
}

TEST(Notification, ChangesDuringARaise) {
    Fixture f;
    Notification<int> n;
    auto* a = f.Make("a");
    auto* b = f.Make("b");
    auto* c = f.Make("c");
    // Runs inside the first raise, after a1 is logged. b is dropped before its turn and c has to
    // wait, so that raise logs a1 alone; in the second only c is left.
    a->during = [&] {
        n.Unsubscribe(b, &Listener::Heard);  // later in this raise: not called
        n.Subscribe(c, &Listener::Heard);    // joins from the next raise
        n.Unsubscribe(a, &Listener::Heard);  // itself: safe
    };
    n.Subscribe(a, &Listener::Heard);
    n.Subscribe(b, &Listener::Heard);
    n.Raise(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a1"}));
    f.log.clear();
    n.Raise(2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"c2"}));
}

TEST(Notification, HandlerOfADestroyedComponentIsSkippedAndDropped) {
    Fixture f;
    Notification<int> n;
    auto* a = f.Make("a");
    auto* b = f.Make("b");
    n.Subscribe(a, &Listener::Heard);
    n.Subscribe(b, &Listener::Heard);
    f.w.Destroy(&a->GetObject());
    // Raised before a frame has passed, while the destroyed component is still waiting to be
    // freed. The count of 1 below shows its handler was removed and not merely passed over.
    n.Raise(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"b1"}));
    EXPECT_EQ(n.HandlerCount(), 1u);
    (void)f.w.Frame(0.1);  // a is freed now; raising must not touch it
    n.Raise(2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"b1", "b2"}));
}

TEST(Notification, ConnectionUnsubscribesWhenItEndsAndOutlivesTheNotification) {
    std::vector<int> got;
    // Held by pointer so that the test can end it while a connection to it still lives.
    auto n = std::make_unique<Notification<int>>();
    {
        engine::Connection c = n->Connect([&](int v) { got.push_back(v); });
        n->Raise(1);
    }
    n->Raise(2);
    EXPECT_EQ(got, (std::vector<int>{1}));
    // Multiplies by ten, so a call by this handler would be told apart from one by the first.
    engine::Connection late = n->Connect([&](int v) { got.push_back(v * 10); });
    n.reset();
    late.Disconnect();  // the notification is gone: harmless
    EXPECT_EQ(got, (std::vector<int>{1}));

    engine::Action empty;
    empty.Raise();  // nothing to call
    engine::Invoke(engine::Callback{});
}

TEST(Notification, CopyStartsEmpty) {
    std::vector<int> got;
    Notification<int> n;
    engine::Connection c = n.Connect([&](int v) { got.push_back(v); });
    // The connection stays with n; a copied handler would push 1 here.
    Notification<int> copy = n;
    copy.Raise(1);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(copy.HandlerCount(), 0u);
}

// ---- listening that ends with its component ----

class Ear : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    engine::Connection held;  // one it keeps itself, to a function without a target
    // Ties the handler to this component, with no connection to keep.
    void Listens(engine::Sink<int>& sink) { Listen(sink, &Ear::Heard); }
    void Holds(engine::Sink<int>& sink) {
        // Copies log and name and does not touch the component, so the function can still run
        // after Destroy, until held goes with the component's memory. Set both fields first, since
        // later changes do not reach the copies.
        held = sink.Connect(
            [log = log, name = name](int v) { log->push_back(name + "-held" + std::to_string(v)); });
    }
    void Heard(int v) { log->push_back(name + std::to_string(v)); }
};

// Owns a notification on its object; raises it from its own destruction hook.
class Bell : public engine::Component {
public:
    Notification<int> rang;

protected:
    // Runs while rang still exists, so listeners that are alive hear a 9 on the way out.
    void OnDestroy() override { rang.Raise(9); }
};

using Ears = Crowd<Ear>;

TEST(Listening, EndsWithTheComponentFromItsDestructionOn) {
    Ears f;
    Notification<int> n;
    Ear* a = f.Make("a");
    Ear* b = f.Make("b");
    a->Listens(n);
    a->Holds(n);
    b->Listens(n);
    n.Raise(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a1", "a-held1", "b1"}));
    f.log.clear();
    // Marks the component as destroyed, but its memory goes in the next Frame. In between, n still
    // reaches the held function, while the listening one is already silent.
    f.w.Destroy(&a->GetObject());
    n.Raise(2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a-held2", "b2"}))
        << "what it listens to stops at Destroy; what it holds, when its memory goes";
    f.log.clear();
    ASSERT_TRUE(f.w.Frame(0.1).Ok());
    n.Raise(3);
    EXPECT_EQ(f.log, (std::vector<std::string>{"b3"}));
    EXPECT_EQ(n.HandlerCount(), 1u);
}

TEST(Listening, ConnectionsMoveAndDisconnectEarly) {
    std::vector<int> got;
    Notification<int> n;
    engine::Connection first = n.Connect([&](int v) { got.push_back(v); });
    engine::Connection moved = std::move(first);
    first.Disconnect();  // moved from: holds nothing
    EXPECT_FALSE(first);
    EXPECT_TRUE(moved);
    n.Raise(1);
    engine::Connection second = n.Connect([&](int v) { got.push_back(10 * v); });
    // Assigning over a live connection ends the old handler: the next raise gives 20 alone, where
    // a surviving first handler would have added a 2.
    moved = std::move(second);  // the one it held ends; the moved one lives on in it
    n.Raise(2);
    moved.Disconnect();
    EXPECT_FALSE(moved);
    n.Raise(3);
    moved.Disconnect();  // twice: harmless
    EXPECT_EQ(got, (std::vector<int>{1, 20}));
    EXPECT_EQ(n.HandlerCount(), 0u);
}

TEST(Listening, EarlyDisconnectDuringARaiseSkipsTheRest) {
    std::vector<std::string> log;
    Notification<int> n;
    // Exists before the first handler, which refers to it, and is connected after it so that it
    // comes later in the raise. The second raise disconnects it once more, without effect.
    engine::Connection later;
    engine::Connection first = n.Connect([&](int) {
        log.push_back("first");
        later.Disconnect();
    });
    later = n.Connect([&](int) { log.push_back("later"); });
    n.Raise(1);
    n.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

TEST(Listening, TheNotificationsOwnerMayGoFirst) {
    Ears f;
    Bell* bell = f.w.CreateObject("Bell")->AddComponent<Bell>();
    Ear* e = f.Make("e");
    e->Listens(bell->rang);
    e->Holds(bell->rang);
    bell->rang.Raise(1);
    // The bell's destroy hook and the freeing both wait for the Frame below, and 9 goes out in
    // between. Both connections of e then have nothing behind them and must end without touching
    // rang.
    f.w.Destroy(&bell->GetObject());
    ASSERT_TRUE(f.w.Frame(0.1).Ok());  // the bell and its notification are freed
    EXPECT_FALSE(e->held) << "nothing left to be connected to";
    f.w.Destroy(&e->GetObject());
    ASSERT_TRUE(f.w.Frame(0.1).Ok());  // its connections end against a notification that is gone
    EXPECT_EQ(f.log, (std::vector<std::string>{"e1", "e-held1", "e9", "e-held9"}))
        << "the bell's last ring, from its own destruction, still reached the live listener";
}

TEST(Listening, ARaiseDuringDestructionSkipsListenersGoingToo) {
    Ears f;
    engine::Object* room = f.w.CreateObject("Room");
    Bell* bell = room->AddComponent<Bell>();
    Ear* inside = room->AddComponent<Ear>();
    inside->log = &f.log;
    inside->name = "inside";
    Ear* outside = f.Make("outside");
    inside->Listens(bell->rang);
    outside->Listens(bell->rang);
    // The bell and the inside listener go together. By the time the bell rings from its destroy
    // hook, the inside one already counts as gone, although it shares the object.
    f.w.Destroy(room);
    ASSERT_TRUE(f.w.Frame(0.1).Ok());
    EXPECT_EQ(f.log, (std::vector<std::string>{"outside9"}));
}

// Only the owner raises an owned notification; the rest of the code sees a sink.
template <class N>
concept Raisable = requires(N& n) {
    // Checked from outside any owner, so a Raise that is not accessible makes the concept false
    // and not a compile error. It passes no argument, so use it for notifications that carry none.
    n.Raise();
};

// Changed is public so that others can connect, while raising it goes through Change.
class Announcer {
public:
    engine::OwnedNotification<Announcer> Changed;
    void Change() { Changed.Raise(); }
};

TEST(Listening, AnOwnedNotificationIsRaisedOnlyByItsOwner) {
    // Shows that the concept can hold at all, so the false below comes from the owned type and not
    // from a broken expression.
    static_assert(Raisable<engine::Action>);
    static_assert(!Raisable<engine::OwnedNotification<Announcer>>);
    Announcer a;
    int heard = 0;
    engine::Connection c = a.Changed.Connect([&] { ++heard; });
    a.Change();
    EXPECT_EQ(heard, 1);
}

}  // namespace
