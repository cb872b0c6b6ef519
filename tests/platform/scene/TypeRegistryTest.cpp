// Registering types: a derived type brings its missing bases along, with their
// fields and operations, and a base that cannot be registered is an error.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/TypeRegistry.h"

using namespace eng;

namespace registry_test {

class Animal : public Component {
 public:
  static void Bind(TypeBuilder<Animal>& type) {
    NL_FIELD(type, legs);
    NL_OP(type, Rest);
  }
  int legs = 4;
  void Rest() {}
};

class Cat : public Animal {
 public:
  static void Bind(TypeBuilder<Cat>& type) { NL_FIELD(type, lives); }
  int lives = 9;
};

class Kitten : public Cat {
 public:
  static void Bind(TypeBuilder<Kitten>& type) { NL_FIELD(type, age); }
  float age = 0.5f;
};

class Shapeless : public Component {};  // no Bind
class Blob : public Shapeless {};

class Tiger : public Cat {};

}  // namespace registry_test

namespace {

using namespace registry_test;

TEST(TypeRegistryTest, ADerivedTypeRegistersItsMissingBasesAlongTheGivenChain) {
  auto& types = TypeRegistry::Get();
  ASSERT_EQ(types.Find<Cat>(), nullptr);
  types.Add<Kitten, Cat, Animal>("Kitten", &Kitten::Bind);

  const TypeInfo* kitten = types.Find<Kitten>();
  const TypeInfo* cat = types.Find<Cat>();
  const TypeInfo* animal = types.Find<Animal>();
  ASSERT_TRUE(kitten && cat && animal);
  EXPECT_EQ(cat->Name(), "Cat");
  EXPECT_EQ(animal->Name(), "Animal");
  EXPECT_EQ(types.FindByName("Cat"), cat);
  EXPECT_EQ(kitten->Base(), cat);
  EXPECT_EQ(cat->Base(), animal);
  EXPECT_TRUE(kitten->IsA(animal));
  // The bases' own Bind ran: their fields and operations are found from the derived type.
  ASSERT_NE(kitten->FindField("lives"), nullptr);
  ASSERT_NE(kitten->FindField("legs"), nullptr);
  EXPECT_EQ(kitten->FindField("legs")->defaultValue, 4);
  EXPECT_NE(kitten->FindOp("Rest"), nullptr);
  EXPECT_EQ(kitten->OwnFields().size(), 1u);

  // A later derived type finds the base already there instead of binding it twice.
  types.Add<Tiger, Cat>("Tiger");
  EXPECT_EQ(types.Find<Tiger>()->Base(), cat);
  EXPECT_EQ(cat->OwnFields().size(), 1u);
}

TEST(TypeRegistryTest, ABaseThatCannotBeRegisteredIsAnErrorNamingBoth) {
  try {
    TypeRegistry::Get().Add<Blob, Shapeless>("Blob");
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Blob derives from Shapeless"), std::string::npos) << e.what();
  }
  EXPECT_EQ(TypeRegistry::Get().Find<Blob>(), nullptr);
  EXPECT_EQ(TypeRegistry::Get().FindByName("Blob"), nullptr);
}

TEST(TypeRegistryTest, ClassNamesDropTheirNamespace) {
  EXPECT_EQ(TypeRegistry::ClassNameOf(typeid(registry_test::Kitten)), "Kitten");
  EXPECT_EQ(TypeRegistry::ClassNameOf(typeid(Component)), "Component");
}

}  // namespace
