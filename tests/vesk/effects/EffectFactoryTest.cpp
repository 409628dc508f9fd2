/*
 * Tests the effect factory, which maps names to creator functions. Create picks the creator by the
 * element's name, CreateByName by the name it is given, and unknown names give null without
 * logging. A later registration replaces an earlier one, and a null creator removes the name.
 * After Destroy, an Effect built from nested elements gets no children until "effect" is
 * registered again, so nesting of containers goes through the factory.
 */
#include "vesk/effects/EffectFactory.h"

#include "tests/vesk/effects/EffectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using test::Probe;
using ::testing::IsEmpty;

namespace
{
class EffectFactory : public test::EffectFixture
{
protected:
    // An element with a name and nothing else. It is returned by value, so it lives only until the
    // end of the full expression that uses it.
    static TiXmlElement Element(const char* name) { return TiXmlElement(name); }
};
} // namespace

TEST_F(EffectFactory, UnregisteredNameCreatesNothingAndLogsNothing)
{
    EXPECT_EQ(effects::EffectFactory::Get().Create(Element("sparkle")), nullptr);
    EXPECT_EQ(effects::EffectFactory::Get().CreateByName("sparkle", Element("effect")), nullptr);
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(EffectFactory, TheElementNameSelectsTheCreator)
{
    const auto container = effects::EffectFactory::Get().Create(Element("effect"));
    ASSERT_NE(container, nullptr);
    // typeid of the dereferenced object gives its dynamic type, so this check requires exactly
    // Effect, not a subclass.
    EXPECT_EQ(typeid(*container), typeid(effects::Effect));
    const auto probe = effects::EffectFactory::Get().Create(Element("probe"));
    EXPECT_NE(dynamic_cast<Probe*>(probe.get()), nullptr);
    // By name, the element's own name plays no part.
    const auto named = effects::EffectFactory::Get().CreateByName("probe", Element("effect"));
    EXPECT_NE(dynamic_cast<Probe*>(named.get()), nullptr);
}

TEST_F(EffectFactory, LaterRegistrationReplacesTheEarlierOne)
{
    // The counters show which of the two creators ran.
    int first = 0;
    int second = 0;
    effects::EffectFactory::Get().Register("glow",
                                           [&](const TiXmlElement&)
                                           {
                                               ++first;
                                               return std::make_unique<effects::Effect>();
                                           });
    effects::EffectFactory::Get().Register("glow",
                                           [&](const TiXmlElement&)
                                           {
                                               ++second;
                                               return std::make_unique<effects::Effect>();
                                           });
    EXPECT_NE(effects::EffectFactory::Get().Create(Element("glow")), nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(EffectFactory, EmptyCreatorRemovesTheName)
{
    effects::EffectFactory::Get().Register("probe", nullptr);
    EXPECT_FALSE(effects::EffectFactory::Get().IsRegistered("probe"));
    EXPECT_EQ(effects::EffectFactory::Get().Create(Element("probe")), nullptr);
}

TEST_F(EffectFactory, ElementsReadBeforeRegistrationFindNoKind)
{
    // Resets the singleton, so the next Get returns a factory with nothing registered, not even
    // "effect".
    effects::EffectFactory::Destroy();
    TiXmlDocument document;
    document.Parse("<effect><effect><effect/></effect></effect>");
    EXPECT_EQ(effects::EffectFactory::Get().Create(*document.RootElement()), nullptr);
    // Built directly rather than through the factory, yet its child elements still go through the
    // factory, so it ends up with no children.
    const effects::Effect early(*document.RootElement());
    EXPECT_THAT(early.GetChildren(), IsEmpty());

    effects::Effect::Register();
    EXPECT_TRUE(effects::EffectFactory::Get().IsRegistered("effect"));
    const auto later = effects::EffectFactory::Get().Create(*document.RootElement());
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(later->GetChildren().size(), 1u);
    EXPECT_EQ(later->GetChildren()[0]->GetChildren().size(), 1u);
}
