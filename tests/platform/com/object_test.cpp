/*
 * Exercises reference counting, interface lookup and class factories on a small object with two
 * interfaces. A global counter follows how many such objects live, and the fixture checks after
 * each test that it is back at 0 and that the module could be unloaded. Query is the common way to
 * an interface, handing the reference it receives to a ComPtr. The tests then go from a single
 * object through ComPtr to CreateInstanceOf and the factory built on it.
 */
#include "com/object.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "com/com_ptr.h"
#include "com/dispatch.h"
#include "win/vb_error.h"

namespace {

struct IShape : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{11111111-2222-3333-4444-555555555555}");
  using Base = com::IUnknown;
  virtual int Corners() = 0;
};

// Extends IDispatch, so QueryInterface must find IDispatch through it.
struct INamed : com::IDispatch {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{11111111-2222-3333-4444-666666666666}");
  using Base = com::IDispatch;
  virtual const char* Name() = 0;
};

// A proper interface that Square does not list, used to provoke E_NOINTERFACE.
struct IUnoffered : com::IUnknown {
  static constexpr com::IID InterfaceId = com::GuidLiteral("{11111111-2222-3333-4444-777777777777}");
  using Base = com::IUnknown;
};

int g_liveSquares = 0;

// Both listed interfaces lead to IUnknown, so a plain conversion to it would be ambiguous; the
// tests first cast to IShape or INamed.
class Square final : public com::Object<IShape, INamed> {
 public:
  explicit Square(bool fail = false) {
    // Throws before counting, because the destructor does not run for an object whose constructor
    // failed and the count would stay one too high.
    if (fail) throw std::runtime_error("refused");
    ++g_liveSquares;
  }
  ~Square() override { --g_liveSquares; }
  int Corners() override { return 4; }
  const char* Name() override { return "square"; }
  com::HRESULT Invoke(std::string_view, com::CallType, std::span<com::Variant>, com::Variant*,
                      com::ExcepInfo*) override {
    return com::DISP_E_UNKNOWNNAME;
  }
};

template <class I>
com::ComPtr<I> Query(com::IUnknown* object, com::HRESULT expected = com::S_OK) {
  // Starts as a non-null junk value, so a null afterwards proves that a refused query cleared the
  // pointer itself.
  void* raw = reinterpret_cast<void*>(1);
  EXPECT_EQ(object->QueryInterface(I::InterfaceId, &raw), expected);
  if (expected != com::S_OK) {
    EXPECT_EQ(raw, nullptr);
  }
  // Attach takes over the reference that QueryInterface added instead of adding another. After a
  // refusal it wraps null.
  return com::ComPtr<I>::Attach(static_cast<I*>(raw));
}

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { g_liveSquares = 0; }
  // Runs after the test body's locals are gone, so a reference or module lock still outstanding
  // here was really leaked.
  void TearDown() override {
    EXPECT_EQ(g_liveSquares, 0) << "an object leaked";
    EXPECT_EQ(com::CanUnloadModule(), com::S_OK);
  }
};

TEST_F(ObjectTest, QueryInterfaceFindsEveryListedInterfaceAndTheOnesTheyExtend) {
  const com::ComPtr<Square> square = com::MakeObject<Square>();
  IShape* shape = square.Get();
  EXPECT_EQ(Query<IShape>(shape)->Corners(), 4);
  EXPECT_STREQ(Query<INamed>(shape)->Name(), "square");
  EXPECT_TRUE(Query<com::IDispatch>(shape));
  Query<IUnoffered>(shape, com::E_NOINTERFACE);
  Query<com::IClassFactory>(shape, com::E_NOINTERFACE);
  EXPECT_EQ(shape->QueryInterface(IShape::InterfaceId, nullptr), com::E_POINTER);
}

TEST_F(ObjectTest, IUnknownIsTheSamePointerFromEveryInterface) {
  const com::ComPtr<Square> square = com::MakeObject<Square>();
  // The casts choose through which base the query enters; the answer must still be one pointer.
  const com::ComPtr<com::IUnknown> fromShape = Query<com::IUnknown>(static_cast<IShape*>(square.Get()));
  const com::ComPtr<com::IUnknown> fromNamed = Query<com::IUnknown>(static_cast<INamed*>(square.Get()));
  EXPECT_EQ(fromShape, fromNamed);
  EXPECT_EQ(Query<com::IUnknown>(Query<com::IDispatch>(fromNamed.Get()).Get()), fromShape);
}

// Traces the count: 1 from MakeObject, 2 by hand, 3 through the query, 4 by hand, then back to 3.
// Leaving the block drops square and named, so one manual reference remains and keeps the object
// alive.
TEST_F(ObjectTest, TheLastReleaseFreesTheObject) {
  IShape* shape = nullptr;
  {
    const com::ComPtr<Square> square = com::MakeObject<Square>();
    shape = square.Get();
    EXPECT_EQ(shape->AddRef(), 2u);
    com::ComPtr<INamed> named = Query<INamed>(shape);
    EXPECT_EQ(shape->AddRef(), 4u);
    EXPECT_EQ(shape->Release(), 3u);
    EXPECT_EQ(com::CanUnloadModule(), com::S_FALSE);
  }
  EXPECT_EQ(g_liveSquares, 1);
  EXPECT_EQ(shape->Release(), 0u);
  EXPECT_EQ(g_liveSquares, 0);
}

TEST_F(ObjectTest, ComPtrKeepsExactlyOneReferencePerHolder) {
  com::ComPtr<Square> first = com::MakeObject<Square>();
  Square* raw = first.Get();
  com::ComPtr<Square> copy = first;
  // Moving hands over the reference without changing the count, leaving first empty.
  com::ComPtr<Square> moved = std::move(first);
  EXPECT_FALSE(first);
  // AddRef returns the new count, so it serves as a probe: two holders plus the probe make 3. The
  // Release after it takes the probe back.
  EXPECT_EQ(raw->AddRef(), 3u);
  raw->Release();
  copy.Reset();
  copy = moved;
  const com::ComPtr<Square>& same = copy;  // self-assignment, through a second name so that clang takes it as meant
  // Releasing the old value before adding the new reference could free the object if this were the
  // last holder; the count must stay at two holders.
  copy = same;
  EXPECT_EQ(raw->AddRef(), 3u);
  raw->Release();
  // Detach gives up the pointer without releasing and Attach takes it without adding, so the pair
  // leaves the count alone.
  Square* detached = moved.Detach();
  com::ComPtr<Square> attached = com::ComPtr<Square>::Attach(detached);
  copy.Reset();
  EXPECT_EQ(raw->AddRef(), 2u);
  raw->Release();
  attached = nullptr;
  EXPECT_EQ(g_liveSquares, 0);
}

TEST_F(ObjectTest, AsRaisesTheRunTimeErrorsOfATypedSet) {
  // The Square's first holder is a temporary that ends with this statement; only the queried
  // reference keeps it alive.
  const com::ComPtr<com::IUnknown> unknown =
      Query<com::IUnknown>(static_cast<IShape*>(com::MakeObject<Square>().Get()));
  EXPECT_STREQ(unknown.As<INamed>()->Name(), "square");
  EXPECT_FALSE(unknown.TryAs<IUnoffered>());

  struct Case {
    com::ComPtr<com::IUnknown> object;
    int number;
  };
  // As tells a wrong type from an empty pointer by number, whereas TryAs above just gave an empty
  // result.
  const Case cases[] = {{unknown, win::vbErrTypeMismatch}, {nullptr, win::vbErrObjectNotSet}};
  for (const Case& c : cases) {
    try {
      c.object.As<IUnoffered>();
      ADD_FAILURE() << "no error";
    } catch (const win::VbError& error) {
      EXPECT_EQ(error.Number(), c.number);
    }
  }
  const com::ComPtr<IShape> nothing;
  // Using an empty ComPtr through the arrow raises the run-time error instead of dereferencing
  // null.
  EXPECT_THROW(nothing->Corners(), win::VbError);
}

TEST_F(ObjectTest, CreateInstanceOfFreesWhatItCannotHandOut) {
  void* object = reinterpret_cast<void*>(1);
  // The Square has already been built when the interface turns out to be missing, so it must be
  // freed again; the live count further down checks this.
  EXPECT_EQ(com::CreateInstanceOf<Square>(IUnoffered::InterfaceId, &object), com::E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  // The trailing true goes on to Square's constructor, which throws; the exception must come back
  // as E_FAIL.
  EXPECT_EQ(com::CreateInstanceOf<Square>(IShape::InterfaceId, &object, true), com::E_FAIL);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(com::CreateInstanceOf<Square>(IShape::InterfaceId, nullptr), com::E_POINTER);
  EXPECT_EQ(g_liveSquares, 0);

  ASSERT_EQ(com::CreateInstanceOf<Square>(IShape::InterfaceId, &object), com::S_OK);
  auto shape = com::ComPtr<IShape>::Attach(static_cast<IShape*>(object));
  EXPECT_EQ(shape->Corners(), 4);
}

TEST_F(ObjectTest, ClassFactoryCreatesRefusesAggregationAndLocksTheModule) {
  com::ComPtr<com::ClassFactory> factory = com::MakeObject<com::ClassFactory>(&com::CreateInstanceOf<Square>);
  void* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, INamed::InterfaceId, &object), com::S_OK);
  auto named = com::ComPtr<INamed>::Attach(static_cast<INamed*>(object));
  EXPECT_STREQ(named->Name(), "square");
  // A non-null outer object asks for aggregation, which is refused with the out pointer nulled.
  // The pointer it held is still owned by named, so nothing is lost.
  EXPECT_EQ(factory->CreateInstance(named.Get(), INamed::InterfaceId, &object), com::CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  // Frees the Square so that the unload check below depends on the lock alone.
  named.Reset();

  EXPECT_EQ(factory->LockServer(true), com::S_OK);
  factory.Reset();
  EXPECT_EQ(com::CanUnloadModule(), com::S_FALSE) << "a lock outlives the factory";
  // The factory that took the lock is gone, so it is undone directly; otherwise the check in
  // TearDown would fail.
  com::UnlockModule();
}

}  // namespace
