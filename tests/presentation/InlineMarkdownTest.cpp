#include "presentation/InlineMarkdown.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// Paragraph by paragraph, in a notation for tests: {e:...} emphasis, {s:...} strong, {c:...} code,
/// {l:...|address} link; the letters of several styles stand together.
std::string shown(const QString &text) {
    QString result;
    for (qsizetype at = 0; at < text.size();) {
        const auto rest = QStringView(text).sliced(at);
        const auto paragraph = rest.first(InlineMarkdown::paragraphLength(rest));
        at += paragraph.size();
        for (const auto &run : InlineMarkdown::read(paragraph)) {
            QString style;
            style += run.emphasis ? u"e"_s : QString();
            style += run.strong ? u"s"_s : QString();
            style += run.code ? u"c"_s : QString();
            style += run.link.isEmpty() ? QString() : u"l"_s;
            if (style.isEmpty())
                result += run.text;
            else if (run.link.isEmpty())
                result += u"{%1:%2}"_s.arg(style, run.text);
            else
                result += u"{%1:%2|%3}"_s.arg(style, run.text, run.link.toString());
        }
    }
    return result.toStdString();
}

struct Row {
    const char *written;
    const char *shown;
};

void expect(const std::vector<Row> &rows) {
    for (const auto &row : rows)
        EXPECT_EQ(shown(QString::fromUtf8(row.written)), row.shown) << row.written;
}

} // namespace

TEST(InlineMarkdown, stylesWordsCodeAndLinks) {
    expect({
        {"plain", "plain"},
        {"", ""},
        {"an *old* and _rare_ case", "an {e:old} and {e:rare} case"},
        {"**big** __news__ ***both***", "{s:big} {s:news} {es:both}"},
        {"*a **b** c*", "{e:a }{es:b}{e: c}"},
        {"*over\ntwo lines*", "{e:over\ntwo lines}"},
        {"*\"quoted\"* and *(more)*", "{e:\"quoted\"} and {e:(more)}"},
        {"snake_case_name and 2*3*4", "snake_case_name and 2{e:3}4"},
        {"use `a *b* [c]` or ``x ` y``", "use {c:a *b* [c]} or {c:x ` y}"},
        {"[the *case*](https://example.org/a?b=c)",
         "{l:the |https://example.org/a?b=c}{el:case|https://example.org/a?b=c}"},
        {"[a](<https://example.org/(b)> \"title\").", "{l:a|https://example.org/(b)}."},
        {"[over](\n  https://example.org/\n  \"a title\"\n) lines",
         "{l:over|https://example.org/} lines"},
        {"<https://example.org/a>", "{l:https://example.org/a|https://example.org/a}"},
        {"\\*no\\* \\[no\\](x) &amp; &copy; &#65;", "*no* [no](x) & \xC2\xA9 A"},
        {"\xE4\xB8\xAD**\xE6\x96\x87**\xE5\xAD\x97", "\xE4\xB8\xAD{s:\xE6\x96\x87}\xE5\xAD\x97"},
    });
}

TEST(InlineMarkdown, leavesBlocksBlanksAndLineBreaksAsTheyAre) {
    expect({
        {"# Heading\n## *Second*\n", "# Heading\n## {e:Second}\n"},
        {"Heading\n===\nText\n---\n***\n", "Heading\n===\nText\n---\n***\n"},
        {"- one\n* **two**\n+ three\n  - four\n1. five\n2) six",
         "- one\n* {s:two}\n+ three\n  - four\n1. five\n2) six"},
        {"> quote\n>> *more*", "> quote\n>> {e:more}"},
        {"    indented *text*\n\ttab", "    indented {e:text}\n\ttab"},
        {"| a | b |\n|---|---|\n| *c* | d |", "| a | b |\n|---|---|\n| {e:c} | d |"},
        {"[a]: https://example.org\n\n[a]", "[a]: https://example.org\n\n[a]"},
        {"~~~\n*a*\n~~~", "~~~\n{e:a}\n~~~"},
        {"  two  blanks \t\nafter   \n\n \t\n\n  end  ",
         "  two  blanks \t\nafter   \n\n \t\n\n  end  "},
        {"a\r\nb\rc\r\n\r\n*d*\r\n", "a\nb\nc\n\n{e:d}\n"},
        {"hard\\\nbreak  \nand ` code \n  span `", "hard\nbreak  \nand {c:code \n  span}"},
        {"*not\n\nacross*", "*not\n\nacross*"},
    });
}

TEST(InlineMarkdown, aFenceOfBackticksIsCodeOnceItIsClosed) {
    expect({
        {"so:\n```\n__init__\n\n  *x*\n```\n*after*", "so:\n{c:\n__init__\n\n  *x*\n}\n{e:after}"},
        {"```py\n__init__\n\n*x*\n", "```py\n__init__\n\n*x*\n"},
        {"````\n```\n````", "{c:\n```\n}"},
        {"```one line```", "{c:one line}"},
    });
}

TEST(InlineMarkdown, showsNothingThatIsDangerous) {
    expect({
        {"<b>bold</b> <img src=\"https://example.org/x.png\"> <!-- *c* -->",
         "<b>bold</b> <img src=\"https://example.org/x.png\"> <!-- *c* -->"},
        {"<script>alert(1)</script>", "<script>alert(1)</script>"},
        {"![a *picture*](https://example.org/x.png)", "a {e:picture}"},
        {"[a](javascript:alert(1)) [b](file:///etc/passwd) [c](/relative) [d]()", "a b c d"},
        {"[a](https://user:word@example.org/) <mailto:a@example.org> <a@example.org>",
         "a mailto:a@example.org a@example.org"},
        {"[a](&#106;avascript:alert(1))", "a"},
    });
}

TEST(InlineMarkdown, showsWhatCannotBeReadAsItIsWritten) {
    expect({
        {"*open", "*open"},
        {"**open `and [more](", "**open `and [more]("},
        {"[a](b c) *b**", "[a](b c) {e:b}*"},
        {"`a``", "`a``"},
        {"\\", "\\"},
        {"\xEF\xBF\xBE\xF0\x9F\x98\x80*a*", "\xEF\xBF\xBE\xF0\x9F\x98\x80{e:a}"},
    });
    const auto endless = u"*a* "_s.repeated(5000);
    EXPECT_EQ(shown(endless), endless.toStdString());
    // Every blank that the reader could use as a mark of its own.
    const auto odd = u"*a* \f\u1680\u2005\u2006\u2004 *b*"_s;
    EXPECT_EQ(shown(odd), odd.toStdString());
    EXPECT_EQ(shown(u"*a*\u1680\f*b*\n*c*"_s), "{e:a}\xE1\x9A\x80\f{e:b}\n{e:c}");
}
