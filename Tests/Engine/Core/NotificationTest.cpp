#include <gtest/gtest.h>

#include "Tests/Support/Probe.h"

using engine::Notification;
using engine::World;

namespace {

class Listener : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> during;
    void Heard(int v) {
        log->push_back(name + std::to_string(v));
        if (during) during();
    }
    void Other(int v) { log->push_back(name + "-other" + std::to_string(v)); }
};

struct Fixture {
    World w;
    std::vector<std::string> log;
    Listener* Make(const std::string& name) {
        auto* l = w.CreateObject(name)->AddComponent<Listener>();
        l->log = &log;
        l->name = name;
        return l;
    }
};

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
    n.Raise(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"b1"}));
    EXPECT_EQ(n.HandlerCount(), 1u);
    (void)f.w.Frame(0.1);  // a is freed now; raising must not touch it
    n.Raise(2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"b1", "b2"}));
}

TEST(Notification, ConnectionUnsubscribesWhenItEndsAndOutlivesTheNotification) {
    std::vector<int> got;
    auto n = std::make_unique<Notification<int>>();
    {
        engine::Connection c = n->Connect([&](int v) { got.push_back(v); });
        n->Raise(1);
    }
    n->Raise(2);
    EXPECT_EQ(got, (std::vector<int>{1}));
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
    Notification<int> copy = n;
    copy.Raise(1);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(copy.HandlerCount(), 0u);
}

}  // namespace
