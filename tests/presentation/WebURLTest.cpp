#include "presentation/WebURL.h"

#include <gtest/gtest.h>

TEST(WebURLTest, AddressesOfTheWebAreGivenBackAndAllOthersRefused) {
    for (const auto *text :
         {"http://example.org", "https://example.org/a/b?c=d&e=%20#f", "HTTPS://Example.ORG/Path",
          "https://example.org:8443/", "http://127.0.0.1:4310/x", "http://[::1]/",
          "https://example.org/@user", "https://example.org/?mail=a@b.c",
          "https://b\xC3\xBC\x63her.example/"}) {
        const auto url = webURL(QString::fromUtf8(text));
        ASSERT_TRUE(url) << text;
        EXPECT_FALSE(url->host().isEmpty()) << text;
    }
    EXPECT_EQ(webURL(QStringLiteral("https://example.org/a%20b"))->toEncoded(),
              "https://example.org/a%20b");

    for (const auto &text :
         QString::fromUtf8(
             "|example.org|//example.org/a|/etc/passwd|http:|http://|http:///path|"
             "http:example.org|https://:443/|https://user@example.org/|"
             "https://user:secret@example.org/|https://:secret@example.org/|"
             "https://@example.org/|https://example.org\\@evil.example/|https://exa mple.org/|"
             "https://example.org:port/|https://example.org:99999/|https://[::1/|"
             " https://example.org/|https://example.org/a b|https://example.org/\n|"
             "file:///etc/passwd|javascript:alert(1)|data:text/html,x|mailto:a@example.org|"
             "quillmere-mac://auth/google|httpx://example.org/")
             .split(u'|'))
        EXPECT_EQ(webURL(text), std::nullopt) << qPrintable(text);
}
