/*
 * Tests the text effect kind built from XML against a small bitmap font, checking label width,
 * alignment, colour, draw calls and lifetime through the recording renderer. The fixture registers
 * the kind, writes a 16 by 16 font picture and its glyph table into the temp directory, and points
 * the font cache there before any effect is made. Text() builds an effect through the fixture's
 * FromXml and returns it typed as a TextEffect. DrawnAt() reports where the world matrix of the
 * last vertex-buffer draw puts the origin.
 */
#include "vesk/effects/TextEffect.h"

#include "tests/support/ImageOf.h"
#include "tests/vesk/effects/KindFixture.h"
#include "vesk/render/FontCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

class TextEffect : public test::KindFixture
{
protected:
    TextEffect()
    {
        // Registration comes first so the factory can make a "text" element when a test calls
        // FromXml.
        effects::TextEffect::Register();
        // "A" is 40 wide, "B" 10.
        m_dir.Write("data/fonts/f.png", test::PngOf(16, 16));
        m_dir.Write("data/fonts/f.xml",
                    R"(<font filename="f.png">)"
                    R"(<char id="65" x="0" y="0" width="8" height="8" xadvance="40"/>)"
                    R"(<char id="66" x="8" y="0" width="8" height="8" xadvance="10"/></font>)");
        // Font names in effect XML are resolved against this base path, so "f.xml" finds the file
        // written above.
        render::FontCache::Get().SetBasePath("data/fonts/");
    }

    std::unique_ptr<effects::TextEffect> Text(const std::string& xml)
    {
        auto effect = FromXml(xml);
        auto* text = dynamic_cast<effects::TextEffect*>(effect.get());
        EXPECT_NE(text, nullptr);
        // Ownership moves from the base-typed pointer to the returned one; the effect object
        // itself stays where it is.
        effect.release();
        return std::unique_ptr<effects::TextEffect>(text);
    }

    // Where the last label was drawn from, and its vertex count.
    math::Vec2 DrawnAt() const
    {
        return m_render.Last("DrawVertexBuffer").state.world.TransformPoint2(math::Vec2(0, 0));
    }
};

TEST_F(TextEffect, PlacesItsLabelByItsAlignment)
{
    struct Case
    {
        const char* align;
        float x;
    };
    // "Right" differs from "right" in case only and centres like any unknown value.
    const Case cases[] = {
        {"left", 400}, {"right", 280}, {"center", 340}, {"Right", 340}, {nullptr, 340}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align ? c.align : "(none)");
        const std::string align = c.align ? std::string(" align=\"") + c.align + "\"" : "";
        const auto text = Text(R"(<text font="f.xml" text="AAA" x="400" y="30")" + align + "/>");
        ASSERT_TRUE(text->GetLabel());
        EXPECT_FLOAT_EQ(text->GetLabel()->m_width, 120);
        m_render.ClearCalls();
        text->Draw();
        ASSERT_EQ(m_render.Count("DrawVertexBuffer"), 1);
        EXPECT_EQ(DrawnAt(), math::Vec2(c.x, 30));
        // Each glyph takes six vertices, so three glyphs give 18.
        EXPECT_EQ(m_render.Last("DrawVertexBuffer").vertexData.size(), 18u);
        // Drawing must leave the world matrix back at identity once it finishes.
        EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
    }
}

TEST_F(TextEffect, TakesTheAttributeBeforeTheContentAndColoursEveryVertex)
{
    // The text attribute wins over the element content, so the width is that of "B" alone: 10.
    const auto both = Text(R"(<text font="f.xml" text="B" align="left">AAA</text>)");
    EXPECT_FLOAT_EQ(both->GetLabel()->m_width, 10);

    // Content "AB" is 40 + 10 = 50 wide and makes 2 x 6 = 12 vertices; the colour, written red,
    // green, blue, alpha, comes back as ARGB 0x80FF0000.
    const auto content = Text(R"(<text font="f.xml" color="ff000080" align="left">AB</text>)");
    EXPECT_FLOAT_EQ(content->GetLabel()->m_width, 50);
    content->Draw();
    const auto vertices = m_render.Last("DrawVertexBuffer").vertexData;
    ASSERT_EQ(vertices.size(), 12u);
    for (const auto& vertex : vertices)
        EXPECT_EQ(vertex.argb, 0x80FF0000u);

    // Without a colour the text is transparent black, not white.
    const auto plain = Text(R"(<text font="f.xml" text="A"/>)");
    plain->Draw();
    for (const auto& vertex : m_render.Last("DrawVertexBuffer").vertexData)
        EXPECT_EQ(vertex.argb, 0u);
}

TEST_F(TextEffect, WithoutAFontDrawsNothingAndLivesWhileRunning)
{
    // No "font", or a name the cache makes no font of.
    for (const char* xml : {R"(<text text="A"/>)", R"(<text font="none.fnt" text="A"/>)"})
    {
        SCOPED_TRACE(xml);
        const auto text = Text(xml);
        text->Draw();
        EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
        // Liveness follows Start and Stop even when there is nothing to draw.
        EXPECT_FALSE(text->IsAlive());
        text->Start(false);
        EXPECT_TRUE(text->IsAlive());
        text->Stop();
        EXPECT_FALSE(text->IsAlive());
    }
}

TEST_F(TextEffect, NeitherUpdatesNorDrawsItsChildren)
{
    const auto text = Text(R"(<text font="f.xml" text="A"><probe name="inner"/></text>)");
    text->Start(false);
    // This Take clears what Start recorded, so the later check covers only Update, UpdateAt and
    // Draw.
    Take();
    text->Update();
    text->UpdateAt(5);
    text->Draw();
    EXPECT_THAT(Take(), testing::IsEmpty());
    EXPECT_EQ(text->GetChildren().size(), 1u);
}

TEST_F(TextEffect, CloneSharesTheLabelAndKeepsItAfterTheSourceIsGone)
{
    // The source is reset before drawing to show the clone keeps the label alive. The same 18
    // vertices come out despite size="1e30", drawn from the clone's own position.
    auto text = Text(R"(<text font="f.xml" text="AAA" align="left" size="1e30"/>)");
    const auto clone = text->Clone();
    text.reset();
    clone->SetPosition({10, 20});
    clone->Draw();
    EXPECT_EQ(DrawnAt(), math::Vec2(10, 20));
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").vertexData.size(), 18u);
}

} // namespace
