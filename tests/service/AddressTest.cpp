#include "service/API.h"
#include "tests/support/FakeTransport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ValidBase, isASecureAddressOrThisMachineAsWritten) {
    for (const auto *text :
         {"https://quillmere.chat", "https://quillmere.chat/", "https://api.example.org:8443/",
          "https://Api.Example.ORG", "https://192.0.2.7", "https://[2001:db8::1]:443/",
          "https://localhost", "https://b\u00fccher.example", "http://localhost",
          "http://localhost:4310/", "http://127.0.0.1:4310", "http://[::1]", "http://[::1]:4310/"})
        EXPECT_EQ(API::validBase(QString::fromUtf8(text)), QString::fromUtf8(text)) << text;

    for (const auto &text :
         QString::fromUtf8(
             "| |/|quillmere.chat|127.0.0.1:4310|localhost:4310|//quillmere.chat|https:|https://|"
             "https:///|https://:443|https:quillmere.chat|https:/quillmere.chat|"
             " https://quillmere.chat|https://quillmere.chat |https://quillmere.chat\n|"
             "https://quill mere.chat|https://quillmere.chat/v1|https://quillmere.chat//|"
             "https://quillmere.chat/.|https://quillmere.chat/%2F|https://quillmere.chat?|"
             "https://quillmere.chat/?a=b|https://quillmere.chat#|https://quillmere.chat/#top|"
             "https://user@quillmere.chat|https://user:word@quillmere.chat|"
             "https://:word@quillmere.chat|https://@quillmere.chat|https://quillmere.chat:port|"
             "https://quillmere.chat:99999|https://[2001:db8::1|HTTPS://quillmere.chat|"
             "http://quillmere.chat|http://LOCALHOST|http://localhost.example.org|"
             "http://localhost.|http://127.0.0.2|http://127.1|http://0.0.0.0|http://[::2]|"
             "http://[0:0:0:0:0:0:0:1]|http://localhost@quillmere.chat|"
             "http://localhost\\@quillmere.chat|http://quillmere.chat/localhost|"
             "http://quillmere.chat#localhost|ftp://localhost|file:///etc/hostname|"
             "javascript:alert(1)")
             .split(u'|'))
        EXPECT_EQ(API::validBase(text), std::nullopt) << qPrintable(text);
}

TEST(URL, isTheBaseThePathAndTheItemsInOrder) {
    struct Row {
        const char *base;
        QString path;
        std::vector<QueryItem> query;
        const char *expected;
    };
    const std::vector<Row> rows = {
        {"https://a.example", u"v1/health"_s, {}, "https://a.example/v1/health"},
        {"https://a.example/", u"v1/health"_s, {}, "https://a.example/v1/health"},
        {"http://[::1]:4310", u"v1/health"_s, {}, "http://[::1]:4310/v1/health"},
        {"https://a.example",
         u"v1/search"_s,
         {{u"q"_s, u""_s}, {u"archive"_s, u""_s}, {u"locale"_s, u"pt-BR"_s}},
         "https://a.example/v1/search?q=&archive=&locale=pt-BR"},
        {"https://a.example",
         u"v1/search"_s,
         {{u"q"_s, u"a+b c&d=e;f"_s}, {u"sort"_s, u"%41%"_s}},
         "https://a.example/v1/search?q=a%2Bb%20c%26d%3De%3Bf&sort=%2541%25"},
        {"https://a.example",
         u"v1/search"_s,
         {{u"q"_s, u"\u00fc \u6f22 \U0001F58B \"#?/'"_s}},
         "https://a.example/v1/search?q=%C3%BC%20%E6%BC%A2%20%F0%9F%96%8B%20%22%23%3F%2F%27"},
        {"https://a.example",
         u"v1/cases/foible/why? #1 100% \u00e9+b"_s,
         {{u"locale"_s, u"en"_s}},
         "https://a.example/v1/cases/foible/why%3F%20%231%20100%25%20%C3%A9%2Bb?locale=en"},
        {"https://a.example",
         u"v1/cases/foible/a:b;c,d@e"_s,
         {},
         "https://a.example/v1/cases/foible/a%3Ab%3Bc%2Cd%40e"},
        {"https://a.example",
         u"v1/x"_s,
         {{u"q"_s, u"1"_s}, {u"q"_s, u"2"_s}},
         "https://a.example/v1/x?q=1&q=2"},
    };
    FakeTransport transport;
    for (const auto &row : rows) {
        const API api(QString::fromLatin1(row.base), std::nullopt, transport);
        const auto url = api.url(row.path, row.query);
        EXPECT_TRUE(url.isValid()) << row.expected;
        EXPECT_STREQ(url.toEncoded().constData(), row.expected);
    }
}
