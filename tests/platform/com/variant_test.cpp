/*
 * Pins down how com::Variant behaves: the type it reports for each kind of value, its conversions
 * to Boolean, Long, Double and String, the run-time errors of conversions that fail, and the
 * reference it holds on an object. Conversions and errors are driven by tables, so a new rule is
 * usually one more row. A minimal COM object stands in wherever a Variant has to hold an object.
 */
#include "com/variant.h"

#include <gtest/gtest.h>

#include <functional>

#include "com/object.h"
#include "win/vb_error.h"

namespace {

struct IThing : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{22222222-3333-4444-5555-666666666666}");
  using Base = com::IUnknown;
};
class Thing final : public com::Object<IThing> {};

// The pointer from MakeObject is gone when this returns, so the Variant's own reference is what
// keeps the Thing alive.
com::Variant AnObject() { return com::ComPtr<com::IUnknown>(com::MakeObject<Thing>().Get()); }

TEST(VariantTest, KnowsItsType) {
  EXPECT_EQ(com::Variant().Type(), com::vbEmpty);
  EXPECT_TRUE(com::Variant().IsEmpty());
  EXPECT_EQ(com::Variant(true).Type(), com::vbBoolean);
  EXPECT_EQ(com::Variant(std::int32_t{7}).Type(), com::vbLong);
  EXPECT_EQ(com::Variant(7.5).Type(), com::vbDouble);
  EXPECT_EQ(com::Variant("text").Type(), com::vbString);
  EXPECT_EQ(AnObject().Type(), com::vbObject);
}

// Every row goes through all four conversions, so it needs a value for which none of them raises
// an error. True becomes -1, not 1, as a number, and text keeps its spaces as a String although
// they are ignored when it is read as a number.
TEST(VariantTest, ConvertsAsVbDoes) {
  struct Case {
    com::Variant value;
    bool asBool;
    std::int32_t asLong;
    double asDouble;
    std::string asString;
  };
  const Case cases[] = {
      {com::Variant(), false, 0, 0.0, ""}, {true, true, -1, -1.0, "True"},
      {false, false, 0, 0.0, "False"},     {std::int32_t{-42}, true, -42, -42.0, "-42"},
      {2.5, true, 2, 2.5, "2.5"},  // CLng rounds halves to even
      {3.5, true, 4, 3.5, "3.5"},          {0.1 + 0.2, true, 0, 0.30000000000000004, "0.3"},  // CStr shows 15 digits
      {" 12 ", true, 12, 12.0, " 12 "},    {"+7.25", true, 7, 7.25, "+7.25"},
      {"0", false, 0, 0.0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asString);
    EXPECT_EQ(c.value.ToBool(), c.asBool);
    EXPECT_EQ(c.value.ToLong(), c.asLong);
    EXPECT_DOUBLE_EQ(c.value.ToDouble(), c.asDouble);
    EXPECT_EQ(c.value.ToString(), c.asString);
  }
  // Kept out of the table because 1e20 does not fit a Long, and a row would call ToLong on it.
  EXPECT_EQ(com::Variant(1e20).ToString(), "1E+20");
  EXPECT_TRUE(com::Variant("true").ToBool());
  EXPECT_FALSE(com::Variant(" FALSE ").ToBool());
}

TEST(VariantTest, RaisesTypeMismatchAndOverflow) {
  struct Case {
    const char* what;
    std::function<void()> convert;
    int number;
  };
  // Each conversion is wrapped in a lambda so that it runs, and throws, inside the loop's try
  // block and not while the table is built. The last row is one below the smallest Long,
  // -2147483648: the text is a good number, so the error is overflow and not type mismatch.
  const Case cases[] = {
      {"word as number", [] { com::Variant("abc").ToDouble(); }, win::vbErrTypeMismatch},
      {"empty text as number", [] { com::Variant("").ToLong(); }, win::vbErrTypeMismatch},
      {"number with tail", [] { com::Variant("12px").ToLong(); }, win::vbErrTypeMismatch},
      {"infinity as number", [] { com::Variant("inf").ToDouble(); }, win::vbErrTypeMismatch},
      {"not-a-number as number", [] { com::Variant("nan").ToDouble(); }, win::vbErrTypeMismatch},
      {"not-a-number as Boolean", [] { com::Variant("NaN").ToBool(); }, win::vbErrTypeMismatch},
      {"word as Boolean", [] { com::Variant("yes").ToBool(); }, win::vbErrTypeMismatch},
      {"object as number", [] { AnObject().ToDouble(); }, win::vbErrTypeMismatch},
      {"object as text", [] { AnObject().ToString(); }, win::vbErrTypeMismatch},
      {"number as object", [] { com::Variant(std::int32_t{1}).ToObject(); }, win::vbErrTypeMismatch},
      {"beyond Long", [] { com::Variant(3e9).ToLong(); }, win::vbErrOverflow},
      {"text beyond Long", [] { com::Variant("-2147483649").ToLong(); }, win::vbErrOverflow},
  };
  for (const Case& c : cases) {
    try {
      c.convert();
      // Reached only if the conversion returned normally. An exception of another type is not
      // caught below and fails the whole test.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const win::VbError& error) {
      EXPECT_EQ(error.Number(), c.number) << c.what;
    }
  }
}

TEST(VariantTest, HoldsAReferenceToItsObject) {
  const com::ComPtr<Thing> thing = com::MakeObject<Thing>();
  {
    const com::Variant held(com::ComPtr<com::IUnknown>(thing.Get()));
    // AddRef returns the new count, so it serves as a probe: one reference for thing, one for held
    // and one for the probe itself make 3. The Release that follows takes the probe's reference
    // back.
    EXPECT_EQ(thing->AddRef(), 3u);
    thing->Release();
    EXPECT_EQ(held.ToObject().Get(), static_cast<com::IUnknown*>(thing.Get()));
  }
  // The Variant has given up its reference at the end of the block, which leaves thing and the
  // probe: 2.
  EXPECT_EQ(thing->AddRef(), 2u);
  thing->Release();
  // An empty Variant gives a null object, where a number raises type mismatch.
  EXPECT_FALSE(com::Variant().ToObject());
}

}  // namespace
