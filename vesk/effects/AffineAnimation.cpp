/*
 * Reads keyframes from an XML element or a whole stream and keeps them in the order given, with
 * the largest key time as the duration. Evaluation maps elapsed time to local time through the
 * delay, clamping or looping. It then turns the first pair of keys enclosing that time into a
 * matrix and a colour. The splines are built on request and are not read by evaluation.
 */
#include "vesk/effects/AffineAnimation.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/core/Value.h"
#include "vesk/io/DamagedData.h"
#include "vesk/io/IStream.h"
#include "vesk/io/ReadAll.h"
#include "vesk/io/XmlCache.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>

namespace effects
{

namespace
{
// The float pi, as the data's degrees have always been converted with.
constexpr float kPi = 3.1415927f;

// A missing attribute or child leaves that field at the Key default, so a key without "tm" sits at
// time 0.
AffineAnimation::Key ReadKey(const TiXmlElement& element)
{
    AffineAnimation::Key key;
    if (const char* tm = element.Attribute("tm"))
        key.tm = core::ParseUInt(tm);
    if (const TiXmlElement* scale = element.FirstChildElement("scale"))
        key.scale = math::Vec2(scale);
    if (const TiXmlElement* move = element.FirstChildElement("move"))
        key.move = math::Vec2(move);
    if (const TiXmlElement* angle = element.FirstChildElement("angle"))
    {
        if (const char* degrees = angle->Attribute("value"))
            key.angle = core::ParseFloat(degrees) * 2.0f * kPi / 360.0f;
    }
    if (const TiXmlElement* pivot = element.FirstChildElement("pivot"))
        key.pivot = math::Vec2(pivot);
    if (const TiXmlElement* color = element.FirstChildElement("color"))
    {
        if (const char* value = color->Attribute("value"))
            key.color = math::Color(value);
    }
    return key;
}

} // namespace

AffineAnimation::AffineAnimation(const TiXmlElement& element)
{
    Load(element);
}

AffineAnimation::AffineAnimation(const core::ptr<io::IStream>& stream)
{
    // A null or closed stream returns quietly; only a document that fails or lacks the root is
    // reported as damaged under the stream's name.
    if (!stream || !stream->IsOpen())
        return;
    const std::string text = io::ReadAll(*stream);
    TiXmlDocument document("animation");
    io::XmlCache::Parse(document, text);
    if (document.Error())
        core::Log::Get().Write(io::XmlCache::ErrorLine("animation", document));
    const TiXmlElement* root = document.Error() ? nullptr : document.FirstChildElement("animation");
    if (!root)
    {
        io::DamagedData::Get().Report(stream->Name());
        return;
    }
    Load(*root);
}

void AffineAnimation::Load(const TiXmlElement& element)
{
    // "loop" keeps its previous value when absent, while "delay" falls back to 0; keys from an
    // earlier Load stay.
    if (const char* loop = element.Attribute("loop"))
        m_loop = core::Value(loop).AsBool();
    m_delay = 0;
    if (const char* delay = element.Attribute("delay"))
        m_delay = core::ParseUInt(delay);
    for (const TiXmlElement* key = element.FirstChildElement("key"); key;
         key = key->NextSiblingElement("key"))
        AddKey(ReadKey(*key));
}

void AffineAnimation::AddKey(const Key& key)
{
    m_keys.push_back(key);
    // Keys need not be sorted; Evaluate only pairs neighbours in insertion order, so out-of-order
    // keys can leave times uncovered.
    m_duration = std::max(m_duration, key.tm);
}

uint32_t AffineAnimation::LocalTime(uint32_t elapsed) const
{
    // Delay 100, duration 1000, elapsed 1600 gives 1500; looping wraps it to 500, otherwise it is
    // held at 1000. A time equal to the duration is kept, not wrapped to 0.
    uint32_t t = elapsed > m_delay ? elapsed - m_delay : 0;
    if (t > m_duration)
    {
        if (!m_loop)
            t = m_duration;
        else
            t = m_duration == 0 ? 0 : t % m_duration;
    }
    return t;
}

void AffineAnimation::Evaluate(uint32_t elapsed, Transform& result) const
{
    result = Transform();
    const uint32_t t = LocalTime(elapsed);
    for (size_t i = 0; i + 1 < m_keys.size(); ++i)
    {
        const Key& k0 = m_keys[i];
        const Key& k1 = m_keys[i + 1];
        // The first enclosing pair wins: with keys at 0, 500 and 1000 and t = 500, the pair (0,
        // 500) is used with f = 1.
        if (k0.tm > t || t > k1.tm)
            continue;
        // Equal times give f = 0, the earlier key's values; t = 250 between keys at 0 and 1000
        // gives f = 0.25.
        const float f = k1.tm == k0.tm
                            ? 0.0f
                            : static_cast<float>(t - k0.tm) / static_cast<float>(k1.tm - k0.tm);
        const math::Vec2 scale = math::Lerp(k0.scale, k1.scale, f);
        const math::Vec2 move = math::Lerp(k0.move, k1.move, f);
        const float angle = k0.angle + (k1.angle - k0.angle) * f;
        // The pivot is not interpolated: the later key's holds over the whole pair.
        const math::Vec2& pivot = k1.pivot;
        // A point is scaled, then moved, then rotated about the pivot.
        const math::Matrix4 matrix = math::Matrix4::Translation(pivot.x, pivot.y, 0.0f) *
                                     math::Matrix4::Rotation(angle, 0.0f, 0.0f, 1.0f) *
                                     math::Matrix4::Translation(-pivot.x, -pivot.y, 0.0f) *
                                     math::Matrix4::Translation(move.x, move.y, 0.0f) *
                                     math::Matrix4::Scaling(scale.x, scale.y, 1.0f);
        result.SetMatrix(matrix);
        result.SetColor(k0.color.Lerp(k1.color, f));
        return;
    }
}

math::Matrix4 AffineAnimation::EvaluateMatrix(uint32_t elapsed) const
{
    Transform transform;
    // The colour of the evaluated transform is dropped.
    Evaluate(elapsed, transform);
    return transform.GetMatrix();
}

void AffineAnimation::BuildSplines()
{
    for (math::Spline& spline : m_splines)
        spline.Build();
}

} // namespace effects
