// A text from a file read as the engine's variant: every conversion, every type it converts to,
// and comparisons between them, plus the number readers behind them.

#include "vesk/core/Convert.h"
#include "vesk/core/Value.h"

namespace
{
constexpr core::Value::Type kTypes[] = {
    core::Value::INT16,  core::Value::INT32,  core::Value::UINT8,
    core::Value::UINT16, core::Value::UINT32, core::Value::FLOAT,
    core::Value::DOUBLE, core::Value::STRING, core::Value::BOOL};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    core::ParseBool(text);
    core::ParseFloat(text);
    core::ParseInt(text);
    core::ParseUInt(text);
    core::ParseHex(text);
    core::SplitValues(text, ",");

    const core::Value value(text);
    value.AsShort();
    value.AsUShort();
    value.AsInt();
    value.AsUInt();
    value.AsUChar();
    value.AsFloat();
    value.AsDouble();
    value.AsBool();
    value.AsString();
    for (const core::Value::Type type : kTypes)
    {
        core::Value converted = value;
        converted.Convert(type);
        converted.AsString();
        // The left operand's type rules; the text converts to it, and back.
        const bool ordered = (converted == value) + (converted < value) + (converted > value) +
                                 (converted <= value) + (value >= converted) >
                             0;
        static_cast<void>(ordered);
    }
    return 0;
}
