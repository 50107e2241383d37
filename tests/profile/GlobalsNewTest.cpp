/*
 * Pins the text forms that maps and arrays are turned into, and what the decoders do with text
 * they cannot read. Pair maps become one flat comma list, while maps of lists use dashes and
 * semicolons. The map decoders pass over a bad entry and keep the rest; the array decoders throw
 * FormatError instead. The last test covers adding an event to an animation clip that several
 * components share.
 */
#include "game/core/GlobalsNew.h"

#include "engine/core/Log.h"
#include "game/core/TableEnumNames.h"

#include <gtest/gtest.h>

namespace {

using C = CharactersNew::CharacterType;
using H = HelmetsBase::HelmType;

TEST(GlobalsNewTest, PairMapsEncodeAsFlatCommaLists) {
    // Pairs come out in the map's key order, which for enums is the order of their values and not
    // of their names.
    EXPECT_EQ(GlobalsNew::convertEnumBoolDictionaryToString(
                  std::map<H, bool>{{H::normal, true}, {H::bouncer, false}}),
              "normal,True,bouncer,False");
    EXPECT_EQ(GlobalsNew::convertEnumIntDictionaryToString(std::map<C, int>{{C::FrogMan, -3}}), "FrogMan,-3");
    EXPECT_EQ(GlobalsNew::convertStringIntDictionaryToString({{"a", 1}, {"b", 2}}), "a,1,b,2");
    EXPECT_EQ(GlobalsNew::convertStringStringDictionaryToString({{"order", "item"}}), "order,item");
    // A value that has no name is written as an empty one, so the pair still takes up two fields.
    EXPECT_EQ(GlobalsNew::convertEnumIntDictionaryToString(std::map<C, int>{{static_cast<C>(42), 1}}), ",1");
    EXPECT_EQ(GlobalsNew::convertStringIntDictionaryToString({}), "");
    EXPECT_TRUE(GlobalsNew::convertStringToStringIntDictionary("").empty());
}

TEST(GlobalsNewTest, PairMapDecodersDropWhatDoesNotRead) {
    EXPECT_EQ(GlobalsNew::convertStringToStringIntDictionary("a,1,b"),
              (std::map<std::string, int>{{"a", 1}}));
    // Blanks round a number are ignored, b is dropped because x is no number, and the later a
    // replaces the earlier, so 7 gives way to 2.
    EXPECT_EQ(GlobalsNew::convertStringToStringIntDictionary("a, 7 ,b,x,a,2"),
              (std::map<std::string, int>{{"a", 2}}));
    EXPECT_EQ(GlobalsNew::convertStringToStringStringDictionary("k,v,k,w"),
              (std::map<std::string, std::string>{{"k", "w"}}));
    // The boolean may have blanks and capitals; star is left out because maybe is neither true nor
    // false.
    auto helms = GlobalsNew::convertStringToEnumBoolDictionary<H>("normal, TRUE ,Normal,true,star,maybe");
    EXPECT_EQ(helms, (std::map<H, bool>{{H::normal, true}}));
    engine::LogCapture log;
    // Two pairs are dropped but one error is counted: the number x is reported, the unknown name
    // Nobody is not.
    auto ints = GlobalsNew::convertStringToEnumIntDictionary<C>("WoodMan,4,FrogMan,x,Nobody,3");
    EXPECT_EQ(ints, (std::map<C, int>{{C::WoodMan, 4}}));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("Source string could not parse int"));
}

TEST(GlobalsNewTest, TextMapsKeepCommasAndBackslashesOfTheirOwn) {
    // These texts hold the format's own comma, a backslash inside and at the end, and an empty
    // pair. Written as they stand they would split in the wrong places.
    const std::map<std::string, std::string> orders = {
        {"GPA.1,2", "coins,500"}, {"back\\slash", "x\\"}, {"", ""}, {"plain", "item"}};
    const std::string text = GlobalsNew::convertStringStringDictionaryToString(orders);
    EXPECT_EQ(GlobalsNew::convertStringToStringStringDictionary(text), orders);
    const std::map<std::string, int> cities = {{"Paris, France", 2}, {"New York", 1}};
    EXPECT_EQ(GlobalsNew::convertStringToStringIntDictionary(
                  GlobalsNew::convertStringIntDictionaryToString(cities)),
              cities);
    // What older builds wrote reads as it always did.
    EXPECT_EQ(GlobalsNew::convertStringToStringStringDictionary("o1,i1,o2,i2"),
              (std::map<std::string, std::string>{{"o1", "i1"}, {"o2", "i2"}}));
}

TEST(GlobalsNewTest, ListMapsUseDashAndSemicolon) {
    std::map<C, std::vector<int>> themes{{C::WoodMan, {1, 3}}, {C::FrogMan, {2}}};
    std::string text = GlobalsNew::convertEnumIntArrayDictionaryToString(themes);
    EXPECT_EQ(text, "WoodMan-1,3;FrogMan-2");
    EXPECT_EQ(GlobalsNew::convertStringToEnumIntArrayDictionary<C>(text), themes);
    // A bad number inside a list becomes 0, so 1,x,3 keeps its three places. A piece is dropped
    // whole when it is empty, has a second dash or an unknown name. A name with nothing after its
    // dash is valid and gives an empty list.
    EXPECT_EQ(
        GlobalsNew::convertStringToEnumIntArrayDictionary<C>("WoodMan-1,x,3;;FrogMan-1-2;Nobody-1;MissCup-"),
        (std::map<C, std::vector<int>>{{C::WoodMan, {1, 0, 3}}, {C::MissCup, {}}}));
    EXPECT_EQ(GlobalsNew::convertEnumIntArrayDictionaryToString(std::map<C, std::vector<int>>{}), "");
    EXPECT_TRUE(GlobalsNew::convertStringToEnumIntArrayDictionary<C>("").empty());
}

TEST(GlobalsNewTest, ArrayDecodersFailOnTheFirstBadElement) {
    EXPECT_EQ(GlobalsNew::convertAllIntToString({1, -2}), (std::vector<std::string>{"1", "-2"}));
    EXPECT_EQ(GlobalsNew::convertAllStringToInt({" 1", "+2", "-3 "}), (std::vector<int>{1, 2, -3}));
    // One bad element fails the whole array, so the caller never gets a shorter list with shifted
    // values. The last text is beyond an int's 2147483647.
    EXPECT_THROW(GlobalsNew::convertAllStringToInt({"1", "", "2"}), GlobalsNew::FormatError);
    EXPECT_THROW(GlobalsNew::convertAllStringToInt({"1", "a"}), GlobalsNew::FormatError);
    EXPECT_THROW(GlobalsNew::convertAllStringToInt({"99999999999"}), GlobalsNew::FormatError);
    EXPECT_EQ(GlobalsNew::convertAllBoolToString({true, false}), (std::vector<std::string>{"True", "False"}));
    EXPECT_EQ(GlobalsNew::convertAllStringToBool({"true", " FALSE "}), (std::vector<bool>{true, false}));
    EXPECT_THROW(GlobalsNew::convertAllStringToBool({"yes"}), GlobalsNew::FormatError);
}

} // namespace

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"

namespace {

TEST(GlobalsNewTest, AnimationEventIsAddedOncePerComponentAndClip) {
    engine::Engine engine;
    // Both components get the same clip object, so an event written straight into it would show up
    // in both.
    auto shared = std::make_shared<engine::AnimationClip>("roll");
    shared->setLength(1);
    auto& a = engine.createObject("a").addComponent<engine::Animation>();
    auto& b = engine.createObject("b").addComponent<engine::Animation>();
    a.addClip(shared, "roll");
    b.addClip(shared, "roll");
    engine::AnimationEvent end;
    end.time = 0.9f;
    end.functionName = "EndRoll";

    EXPECT_TRUE(GlobalsNew::TryAddAnimationEvent(a, "roll", end));
    EXPECT_FALSE(GlobalsNew::TryAddAnimationEvent(a, "roll", end));
    EXPECT_TRUE(GlobalsNew::TryAddAnimationEvent(b, "roll", end)); // another component
    end.time = 0.5f;
    EXPECT_TRUE(GlobalsNew::TryAddAnimationEvent(a, "roll", end));  // another time
    EXPECT_FALSE(GlobalsNew::TryAddAnimationEvent(a, "jump", end)); // no such clip

    // Here a holds the events at 0.9 and 0.5, and b the one at 0.9.
    EXPECT_EQ(a.getClip("roll")->events().size(), 2u);
    EXPECT_EQ(b.getClip("roll")->events().size(), 1u);
    EXPECT_TRUE(shared->events().empty()); // the loaded clip stays as it was read
}

} // namespace
