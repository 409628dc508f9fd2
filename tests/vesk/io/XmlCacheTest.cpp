/*
 * Exercises the process-wide XML document cache reached through io::XmlCache::Get(). Each test
 * writes files into a temporary directory that is also the working directory, requests them by
 * relative name, and counts "LOAD: " log lines to tell whether a file was read again. Get returns
 * a shared document or an empty pointer; GetParsed also refuses a document with a parse error and
 * logs it under a purpose word; GetChecked also checks the root element and reports the file as
 * damaged or lost according to its need. Tests that reuse one name across rounds call
 * XmlCache::Destroy and clear the log before each round.
 */
#include "vesk/io/XmlCache.h"

#include "tests/support/LogCapture.h"
#include "tests/support/LostData.h"
#include "tests/support/StreamOf.h"
#include "tests/support/TempDir.h"
#include "vesk/io/Loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
class XmlCache : public ::testing::Test
{
protected:
    // Counts the log lines that equal "LOAD: " plus the name; the tests below expect one such line
    // per actual read of the file, not one per request.
    long LoadLines(const std::string& name) const
    {
        const auto& lines = m_log.Lines();
        return std::count(lines.begin(), lines.end(), "LOAD: " + name);
    }

    // Enter::AsWorkingDirectory makes the relative names given to the cache resolve inside the
    // temporary directory.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::LogCapture m_log;
};

// A stream that promises more bytes than it has, as a truncated pack entry would.
class ShortSource final : public io::Loader::Source
{
public:
    // Returns an empty pointer for every name except "short.xml", which gets a Short wrapped
    // around a stream of the text "<a>x</a>".
    core::ptr<io::IStream> Open(const std::string& name) override
    {
        if (name != "short.xml")
            return {};
        return core::make_ptr<Short>(test::StreamOf("<a>x</a>", name));
    }

private:
    // Forwards each call to the inner stream except Size, which always claims 100000 bytes, and
    // Write, which does nothing. Read therefore ends after the real bytes, whatever Size has
    // promised.
    class Short final : public io::IStream
    {
    public:
        explicit Short(core::ptr<io::IStream> inner) : m_inner(std::move(inner)) {}
        bool IsOpen() override { return true; }
        bool CanRead() override { return true; }
        bool CanWrite() override { return false; }
        uint32_t Size() override { return 100000; }
        bool Eof() override { return m_inner->Eof(); }
        uint32_t Seek(uint32_t position) override { return m_inner->Seek(position); }
        uint32_t Tell() override { return m_inner->Tell(); }
        uint32_t Read(void* buffer, uint32_t length) override
        {
            return m_inner->Read(buffer, length);
        }
        void Write(const void*, uint32_t) override {}
        std::string Name() override { return m_inner->Name(); }

    private:
        core::ptr<io::IStream> m_inner;
    };
};

// Checks the text it is given before parsing it: TinyXML is not built with the sanitizers, so its
// read past the end of a text that stops inside a UTF-8 character is not caught, only prevented
// by zero bytes after the text.
class PaddedTextDocument final : public TiXmlDocument
{
public:
    // Records whether the four bytes after the text's terminating zero are zero as well, then
    // hands the same text on to TinyXML, so a test can see how XmlCache::Parse pads its input.
    const char* Parse(const char* text, TiXmlParsingData* data, TiXmlEncoding encoding) override
    {
        const size_t length = std::strlen(text);
        // Reading the four bytes after the terminator is itself out of bounds without them.
        zerosAfterText = std::string(text + length + 1, 4) == std::string(4, '\0');
        return TiXmlDocument::Parse(text, data, encoding);
    }

    // Stays false until Parse runs, so a document that never reaches this override also fails the
    // check.
    bool zerosAfterText = false;
};

// Serialises a document with TinyXML's printer, so two documents can be compared as text.
std::string Printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.Str();
}
} // namespace

// Two requests for one name return the same pointer after a single read, and the document's value
// is set to the name that was requested.
TEST_F(XmlCache, ParsesAFileOnceAndSharesTheDocument)
{
    m_dir.Write("data/a.xml", "<screen id=\"main\"><button/></screen>");
    const core::ptr<TiXmlDocument> first = io::XmlCache::Get().Get("data/a.xml");
    const core::ptr<TiXmlDocument> second = io::XmlCache::Get().Get("data/a.xml");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->Error());
    EXPECT_EQ(first->ValueStr(), "data/a.xml");
    EXPECT_EQ(first->RootElement()->ValueStr(), "screen");
    EXPECT_EQ(*first->RootElement()->Attribute(std::string("id")), "main");
    EXPECT_EQ(first, second);
    EXPECT_EQ(LoadLines("data/a.xml"), 1);
}

// The only log line is the LOAD from the first request: neither the second Get nor GetParsed reads
// the file again, and GetParsed logs no error for the absent document.
TEST_F(XmlCache, MissingFileIsLookedForOnce)
{
    EXPECT_FALSE(io::XmlCache::Get().Get("data/none.xml"));
    m_dir.Write("data/none.xml", "<a/>"); // appearing later changes nothing during the run
    EXPECT_FALSE(io::XmlCache::Get().Get("data/none.xml"));
    EXPECT_FALSE(io::XmlCache::Get().GetParsed("data/none.xml", "style"));
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"LOAD: data/none.xml"});
}

// Builds a CRLF copy of the same text. Both copies must print the same, and neither the element
// text of b nor its attribute, whose line break becomes "x\r\ny" in the copy, may keep a '\r'.
TEST_F(XmlCache, CarriageReturnsAreRemovedBeforeParsing)
{
    const std::string unix = "<a>\n<b text=\"x\ny\">one\ntwo</b>\n</a>\n";
    std::string dos;
    for (char c : unix)
        dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
    m_dir.Write("unix.xml", unix);
    m_dir.Write("dos.xml", dos);
    const core::ptr<TiXmlDocument> fromUnix = io::XmlCache::Get().Get("unix.xml");
    const core::ptr<TiXmlDocument> fromDos = io::XmlCache::Get().Get("dos.xml");
    ASSERT_TRUE(fromUnix && fromDos);
    EXPECT_EQ(Printed(*fromDos), Printed(*fromUnix));
    const TiXmlElement* b = fromDos->RootElement()->FirstChildElement("b");
    EXPECT_EQ(std::string(b->GetText()).find('\r'), std::string::npos);
    EXPECT_EQ(b->Attribute(std::string("text"))->find('\r'), std::string::npos);
}

// For each malformed text, the empty one included, Get still returns a document with Error set and
// caches it: a second Get returns the same pointer and only the LOAD line has been logged.
// GetParsed then returns empty and logs "Error loading " with the purpose, the name and TinyXML's
// error description, without reading the file again.
TEST_F(XmlCache, BrokenDocumentIsKeptWithItsErrorAndReportedByItsUser)
{
    for (const std::string text : {"", "<a>", "<a></b>", "\x01\x02 not xml", "<a><b></a>"})
    {
        SCOPED_TRACE(text);
        io::XmlCache::Destroy();
        m_log.Clear();
        m_dir.Write("data/bad.xml", text);

        const core::ptr<TiXmlDocument> document = io::XmlCache::Get().Get("data/bad.xml");
        ASSERT_TRUE(document);
        EXPECT_TRUE(document->Error());
        EXPECT_EQ(io::XmlCache::Get().Get("data/bad.xml"), document);
        EXPECT_EQ(m_log.Lines().size(), 1u);

        EXPECT_FALSE(io::XmlCache::Get().GetParsed("data/bad.xml", "style"));
        EXPECT_EQ(m_log.Lines().back(),
                  std::string("Error loading style: data/bad.xml : ") + document->ErrorDesc());
        EXPECT_EQ(LoadLines("data/bad.xml"), 1);
    }
}

// A zero byte ends the text given to the parser: "<a/>" before it parses cleanly and the bytes
// after it are ignored, while "<a>" cut off before its "</a>" leaves an error.
TEST_F(XmlCache, ZeroByteEndsTheText)
{
    m_dir.Write("zero.xml", std::string("<a/>\0<<garbage", 14));
    m_dir.Write("cut.xml", std::string("<a>\0</a>", 8));
    const core::ptr<TiXmlDocument> zero = io::XmlCache::Get().GetParsed("zero.xml", "test");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->RootElement()->ValueStr(), "a");
    EXPECT_TRUE(io::XmlCache::Get().Get("cut.xml")->Error());
}

// Parses an empty text and two texts that stop partway through a multi-byte sequence; each must
// reach TinyXML with four zero bytes after its terminator.
TEST_F(XmlCache, TinyXmlGetsTheTextWithZeroBytesAfterIt)
{
    for (const std::string& text :
         {std::string(), std::string("<a>x\xF0"), std::string(100, 'x') + "\xE2\x82"})
    {
        PaddedTextDocument document;
        io::XmlCache::Parse(document, text);
        EXPECT_TRUE(document.zerosAfterText) << text;
    }
}

// TinyXML once read past the end of a text that stops inside a UTF-8 character.
TEST_F(XmlCache, TextEndingInsideAUtf8CharacterIsABrokenDocument)
{
    // Each text declares UTF-8 and then stops inside a multi-byte character. GetParsed must refuse
    // each one and log an error line that starts with the "gui" purpose and the name.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (const std::string ending :
         {"<a>text \xF0", "<a>\xF0\x9F\x98", "<a b=\"\xE2\x82", "<a><\xC3", "\xEF\xBB\xBF<a>\xF4"})
    {
        SCOPED_TRACE(ending);
        io::XmlCache::Destroy();
        m_log.Clear();
        m_dir.Write("data/cut.xml", declaration + ending);
        EXPECT_FALSE(io::XmlCache::Get().GetParsed("data/cut.xml", "gui"));
        ASSERT_FALSE(m_log.Lines().empty());
        // rfind starting at position 0 can only match there, so this checks that the line begins
        // with the prefix.
        EXPECT_EQ(m_log.Lines().back().rfind("Error loading gui: data/cut.xml : ", 0), 0u);
    }
}

// The source claims 100000 bytes but yields only 8; the document is built from what Read returned,
// so the root's text is "x".
TEST_F(XmlCache, StreamShorterThanItsSizeGivesOnlyWhatWasRead)
{
    io::Loader::Get().AddSource(core::make_ptr<ShortSource>());
    const core::ptr<TiXmlDocument> document = io::XmlCache::Get().GetParsed("short.xml", "test");
    ASSERT_TRUE(document);
    EXPECT_STREQ(document->RootElement()->GetText(), "x");
}

// A name given to AddException is read again on each Get, giving a new document each time, and the
// cache never holds it.
TEST_F(XmlCache, ExceptionIsReadAnewOnEveryRequest)
{
    m_dir.Write("live.xml", "<a/>");
    io::XmlCache::Get().AddException("live.xml");
    const auto a = io::XmlCache::Get().Get("live.xml");
    const auto b = io::XmlCache::Get().Get("live.xml");
    const auto c = io::XmlCache::Get().Get("live.xml");
    EXPECT_EQ(LoadLines("live.xml"), 3);
    EXPECT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_FALSE(io::XmlCache::Get().Contains("live.xml"));
}

// An exception added after the name has been cached changes nothing: the cached document is
// returned and the file is not read again.
TEST_F(XmlCache, ExceptionAfterTheFirstRequestHasNoEffect)
{
    m_dir.Write("kept.xml", "<a/>");
    const auto first = io::XmlCache::Get().Get("kept.xml");
    io::XmlCache::Get().AddException("kept.xml");
    EXPECT_EQ(io::XmlCache::Get().Get("kept.xml"), first);
    EXPECT_EQ(LoadLines("kept.xml"), 1);
}

// After Destroy, the document the caller still holds remains usable.
TEST_F(XmlCache, DocumentOutlivesTheCache)
{
    m_dir.Write("a.xml", "<a/>");
    const core::ptr<TiXmlDocument> document = io::XmlCache::Get().Get("a.xml");
    io::XmlCache::Destroy();
    EXPECT_EQ(document->RootElement()->ValueStr(), "a");
}

// A data file that is there but is not a document of its kind is damage: one the program can go
// without is reported damaged, one it cannot is reported lost; a missing optional file is no
// damage and is not reported.
TEST_F(XmlCache, AFileThatIsNoDocumentOfItsKindIsReportedByNeed)
{
    using Need = io::XmlCache::Need;
    // Each case gives the file text, or no file, the need passed in, whether GetChecked returns a
    // document, and the names that test::LostData collects as damaged and as lost.
    const struct
    {
        const char* what;
        const char* text; // nullptr: no file
        Need need;
        bool given;
        std::vector<std::string> damaged;
        std::vector<std::string> lost;
    } cases[] = {
        {"whole", "<effect/>", Need::Optional, true, {}, {}},
        {"whole after a comment", "<!-- c --><effect/>", Need::Required, true, {}, {}},
        {"missing", nullptr, Need::Optional, false, {}, {}},
        {"broken", "<effect>", Need::Optional, false, {"data/e.xml"}, {}},
        {"empty", "", Need::Optional, false, {"data/e.xml"}, {}},
        {"of another kind", "<style/>", Need::Optional, false, {"data/e.xml"}, {}},
        {"missing, required", nullptr, Need::Required, false, {}, {"data/e.xml"}},
        {"broken, required", "<effect", Need::Required, false, {}, {"data/e.xml"}},
        {"of another kind, required", "<gui/>", Need::Required, false, {}, {"data/e.xml"}},
    };
    // Each round starts with no cache and no file, so no result carries over from the case before,
    // and a fresh LostData is made just before GetChecked runs.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        io::XmlCache::Destroy();
        std::remove(m_dir.File("data/e.xml").c_str());
        if (c.text)
            m_dir.Write("data/e.xml", c.text);
        const test::LostData record;
        EXPECT_EQ(static_cast<bool>(io::XmlCache::Get().GetChecked("data/e.xml", "effect", c.need)),
                  c.given);
        EXPECT_EQ(record.Damaged(), c.damaged);
        EXPECT_EQ(record.Names(), c.lost);
    }
}
