/*
 * Checks the conversion between reflected records and JSON text in both directions: exact output,
 * full round trips, tolerant reading, refused input and the two forms of an enum. Types expose
 * their members through Reflect, and the order of its Field calls is the order of the keys in the
 * text. Table rows fill a default record or alter an expected one, so a row states just its
 * difference from the defaults. A refused value is reported with the path to it, such as
 * Session.Treats[0].Type. The last test compares two escaping routines with each other instead of
 * with fixed texts.
 */
#include "Engine/Storage/RecordJson.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "Tests/Engine/Storage/SampleProgress.h"

namespace {

// The gap between 0 and 7 tells a stored value from a position in the entry list: Angry is entry 1
// but must be written as 7.
enum class Temper { Calm = 0, Angry = 7 };
// The argument's value is ignored; its type alone picks this overload. The numbers repeat those of
// the enum and must be kept equal to them.
constexpr auto EnumEntries(Temper) {
    return std::array{engine::EnumEntry{"Calm", 0}, engine::EnumEntry{"Angry", 7}};
}

struct Leaf {
    std::string Text;
    int Number = 0;
    template <class V>
    void Reflect(V& v) {
        v.Field("Text", Text);
        v.Field("Number", Number);
    }
};

// Covers the kinds of value the writer rows need: a list of records, a list of lists, an enum, a
// float and a bool. Text and int come in through Leaf.
struct Tree {
    std::vector<Leaf> Leaves;
    std::vector<std::vector<int>> Grid;
    Temper Mood = Temper::Calm;
    float Ratio = 0;
    bool Flag = false;
    template <class V>
    void Reflect(V& v) {
        v.Field("Leaves", Leaves);
        v.Field("Grid", Grid);
        v.Field("Mood", Mood);
        v.Field("Ratio", Ratio);
        v.Field("Flag", Flag);
    }
};

// Adjacent raw strings join into one text without spaces or line breaks. Every field is spelled
// out, empty lists included, so a changed default or a reordered Field call shows up here.
TEST(RecordJson, FreshProgressWritesTheStoredForm) {
    EXPECT_EQ(engine::WriteRecordJson(sample::Progress{}),
              R"({"Session":{"Gold":10,"CurrentNight":0,"ScannerValue":3,)"
              R"("Treats":[{"Type":"Candy","Value":3},{"Type":"Cake","Value":3}],"DropoutsGuest":[]},)"
              R"("Shop":{"Items":[{"ID":"BannerItem1","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"BannerItem2","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"BackgroundItem","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"WindowItem","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"SpeakerItem","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"SwingingItem","PurchasedIndices":[],"SaveIndex":0},)"
              R"({"ID":"HeadshakerItem","PurchasedIndices":[],"SaveIndex":0}]},)"
              R"("Tutor":{"IsPassed":false}})");
}

TEST(RecordJson, WriterProducesExactTexts) {
    struct Row {
        const char* what;
        std::function<void(Tree&)> fill;
        const char* expected;
    };
    const Row rows[] = {
        {"defaults: empty lists stay empty arrays", [](Tree&) {},
         R"({"Leaves":[],"Grid":[],"Mood":0,"Ratio":0.0,"Flag":false})"},
        {"nested records and lists of lists",
         [](Tree& t) {
             t.Leaves = {{"a", 1}, {"", 0}};
             t.Grid = {{1, 2}, {}, {3}};
             t.Flag = true;
         },
         R"({"Leaves":[{"Text":"a","Number":1},{"Text":"","Number":0}],"Grid":[[1,2],[],[3]],"Mood":0,)"
         R"("Ratio":0.0,"Flag":true})"},
        {"negative numbers and the ends of int",
         [](Tree& t) {
             t.Leaves = {{"min", INT_MIN}, {"max", INT_MAX}, {"neg", -17}};
         },
         R"({"Leaves":[{"Text":"min","Number":-2147483648},{"Text":"max","Number":2147483647},)"
         R"({"Text":"neg","Number":-17}],"Grid":[],"Mood":0,"Ratio":0.0,"Flag":false})"},
        {"escapes: quote, backslash, controls; slash kept",
         [](Tree& t) {
             t.Leaves = {{"say \"hi\"\\\n\t\x01/end", 0}};
         },
         R"({"Leaves":[{"Text":"say \"hi\"\\\n\t\u0001/end","Number":0}],"Grid":[],"Mood":0,"Ratio":0.0,)"
         R"("Flag":false})"},
        {"Cyrillic stays UTF-8, not \\u escapes",
         [](Tree& t) {
             t.Leaves = {{"Нажали настройки", 1}, {"ЁжС", 2}};
         },
         R"({"Leaves":[{"Text":"Нажали настройки","Number":1},{"Text":"ЁжС","Number":2}],"Grid":[],)"
         R"("Mood":0,"Ratio":0.0,"Flag":false})"},
        {"broken UTF-8 is replaced, not thrown",
         [](Tree& t) {
             // The literal is split after \xff because b is a hex digit and would be read as part
             // of the escape. The lone byte FF must come out as EF BF BD, the UTF-8 form of
             // U+FFFD.
             t.Leaves = {
                 {"a\xff"
                  "b",
                  0}};
         },
         "{\"Leaves\":[{\"Text\":\"a\xEF\xBF\xBD"
         "b\",\"Number\":0}],\"Grid\":[],\"Mood\":0,\"Ratio\":0.0,"
         "\"Flag\":false}"},
        {"enums as numbers, floats short",
         [](Tree& t) {
             t.Mood = Temper::Angry;
             // Widened to double, 0.1f is 0.10000000149011612, so the expected 0.1 holds only if
             // the writer picks the shortest text that fits a float.
             t.Ratio = 0.1f;
         },
         R"({"Leaves":[],"Grid":[],"Mood":7,"Ratio":0.1,"Flag":false})"},
    };
    for (const Row& r : rows) {
        Tree t;
        r.fill(t);
        EXPECT_EQ(engine::WriteRecordJson(t), r.expected) << r.what;
    }
}

TEST(RecordJson, RoundTripsKeepEveryField) {
    // The fixed seed repeats the same cases on every run with the same standard library.
    std::mt19937 rng(7);
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<sample::Progress> cases = {sample::Progress{}, sample::LateRunProgress()};
    for (int n = 0; n < 20; ++n) {
        sample::Progress p;
        p.Session.Gold = draw(INT_MIN, INT_MAX);
        p.Session.CurrentNight = draw(0, 30);
        // A fresh Progress already has two treats; without the clear, the list could never be
        // empty or hold a single entry.
        p.Session.Treats.clear();
        // The count is drawn once and i runs down from it: a draw of 3 gives Cake, Торт, Cake, so
        // text beyond ASCII makes the round trip too.
        for (int i = draw(0, 3); i > 0; --i)
            p.Session.Treats.push_back({i % 2 ? "Cake" : "Торт", draw(-5, 99)});
        for (int i = draw(0, 60); i > 0; --i)
            p.Session.DropoutsGuest.push_back(draw(0, 100000));
        // The seven default items stay and their SaveIndex keeps 0 here. Other values of SaveIndex
        // come from LateRunProgress, where the item at index 3 gets 3.
        for (auto& item : p.Shop.Items)
            for (int i = draw(0, 5); i > 0; --i)
                item.PurchasedIndices.push_back(draw(0, 9));
        p.Tutor.IsPassed = draw(0, 1) == 1;
        cases.push_back(p);
    }
    for (const auto& p : cases) {
        std::string text = engine::WriteRecordJson(p);
        auto back = engine::ReadRecordJson<sample::Progress>(text);
        ASSERT_TRUE(back) << back.error().message << "\n" << text;
        EXPECT_TRUE(*back == p) << text;
        // Equal records must also give equal text, so the output may depend on nothing but the
        // fields.
        EXPECT_EQ(engine::WriteRecordJson(*back), text);
    }
}

TEST(RecordJson, ReaderToleratesMissingAndUnknownKeys) {
    struct Row {
        const char* text;
        std::function<void(sample::Progress&)> expect;  // what differs from fresh progress
    };
    const Row rows[] = {
        {"{}", [](sample::Progress&) {}},
        {R"({"Session":{"Gold":5}})", [](sample::Progress& p) { p.Session.Gold = 5; }},
        {R"({"Extra":[1,{"a":null}],"Session":{"Bonus":"x","ScannerValue":0}})",
         [](sample::Progress& p) { p.Session.ScannerValue = 0; }},
        {R"({"Tutor":{"IsPassed":true},"Shop":{}})", [](sample::Progress& p) { p.Tutor.IsPassed = true; }},
        // A list that is there replaces the default list, even when it is empty.
        {R"({"Session":{"Treats":[]}})", [](sample::Progress& p) { p.Session.Treats.clear(); }},
        {R"({"Shop":{"Items":[{"ID":"WindowItem"}]}})",
         [](sample::Progress& p) {
             // The one item in the text replaces all seven defaults, and its absent keys take the
             // defaults of Item: no purchases and a SaveIndex of 0.
             p.Shop.Items = {{"WindowItem", {}, 0}};
         }},
        {" \n{\"Session\" : {\"Gold\" : -3}}\t", [](sample::Progress& p) { p.Session.Gold = -3; }},
    };
    for (const Row& r : rows) {
        sample::Progress expected;
        r.expect(expected);
        auto back = engine::ReadRecordJson<sample::Progress>(r.text);
        ASSERT_TRUE(back) << r.text << ": " << back.error().message;
        EXPECT_TRUE(*back == expected) << r.text << " read as " << engine::WriteRecordJson(*back);
    }
}

TEST(RecordJson, BadTextOrWrongTypesGiveNoRecord) {
    struct Row {
        // Owns its characters, since some rows are built at run time and a pointer into such a
        // temporary would dangle.
        std::string text;
        // Matched as a part of the message, so a row may pin just the path, as the one with 1.5
        // does with Session.Gold.
        const char* inMessage;
    };
    const std::vector<Row> rows = {
        {"", "empty"},
        {"{", "not valid JSON"},
        {R"({"Session":{"Gold":10,"Curr)", "not valid JSON"},  // truncated
        {"{\"Session\":{\"Treats\":[{\"Type\":\"\xff\"}]}}", "not valid JSON"},
        {"null", "expected an object"},
        {"[]", "expected an object"},
        {"42", "expected an object"},
        {R"({"Session":[]})", "Session: expected an object"},
        {R"({"Session":{"Gold":"10"}})", "Session.Gold: expected a whole number"},
        {R"({"Session":{"Gold":1.5}})", "Session.Gold"},
        {R"({"Session":{"Gold":3000000000}})", "Session.Gold: number out of range"},
        {R"({"Session":{"Treats":{}}})", "Session.Treats: expected a list"},
        {R"({"Session":{"DropoutsGuest":[1,"x"]}})", "Session.DropoutsGuest[1]"},
        {R"({"Session":{"Treats":[{"Type":3}]}})", "Session.Treats[0].Type: expected a text"},
        {R"({"Tutor":{"IsPassed":1}})", "Tutor.IsPassed: expected true or false"},
        {std::string(20000, '[') + std::string(20000, ']'), "nested deeper than 128 levels"},
        // A deep first value followed by another key once copied itself until the stack ran out.
        {"{\"Session\":" + std::string(1000000, '[') + "1" + std::string(1000000, ']') + ",\"Tutor\":{}}",
         "nested deeper than 128 levels"},
    };
    for (const Row& r : rows) {
        auto back = engine::ReadRecordJson<sample::Progress>(r.text);
        // Cut to 80 characters because the longest row has over two million.
        ASSERT_FALSE(back) << r.text.substr(0, 80);
        EXPECT_NE(back.error().message.find(r.inMessage), std::string::npos)
            << r.text.substr(0, 80) << " gave: " << back.error().message;
    }
}

TEST(RecordJson, ReadsEnumsByNumberOrName) {
    auto byNumber = engine::ReadRecordJson<Tree>(R"({"Mood":7})");
    auto byName = engine::ReadRecordJson<Tree>(R"({"Mood":"Angry"})");
    // 3 lies between the two entries but equals neither, so it must be refused and not simply cast
    // to Temper.
    auto unknown = engine::ReadRecordJson<Tree>(R"({"Mood":3})");
    ASSERT_TRUE(byNumber);
    ASSERT_TRUE(byName);
    EXPECT_EQ(byNumber->Mood, Temper::Angry);
    EXPECT_EQ(byName->Mood, Temper::Angry);
    EXPECT_FALSE(unknown);
}

}  // namespace

#include "Engine/Storage/JsonWriterInternal.h"

namespace {

// The streaming writer escapes texts itself; it must agree with the Json type byte for byte.
TEST(RecordJson, StreamedTextsMatchTheJsonTypesEscaping) {
    // The explicit length of 10 keeps the bytes after the embedded zero, which a plain literal
    // would drop. The rows after it are broken UTF-8 of different kinds: an overlong form, a
    // surrogate, a cut sequence, a value above U+10FFFF and a stray continuation byte.
    std::vector<std::string> texts = {
        "",
        "plain",
        "Привет, мир",
        "emoji \xF0\x9F\x8E\x89",
        "\x7f del",
        "tab\tand\r\n",
        std::string("nul\0inside", 10),
        "\xC0\xAF overlong",
        "\xED\xA0\x80 surrogate",
        "cut \xD0",
        "\xF4\x90\x80\x80 too big",
        "\x80 stray",
    };
    std::string every;
    // Starts at 1 because the zero byte has its own row above; the other 127 ASCII characters go
    // into one text.
    for (int c = 1; c < 0x80; ++c)
        every += static_cast<char>(c);
    texts.push_back(every);
    for (const std::string& t : texts) {
        std::string out;
        engine::detail::AppendJsonString(out, t);
        EXPECT_EQ(out, engine::JsonText(engine::Json(t))) << t;
    }
}

}  // namespace
