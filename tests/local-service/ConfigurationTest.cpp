#include "Configuration.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

Configuration configuration(const QByteArray &text,
                            QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
    QTemporaryDir directory;
    const auto path = directory.filePath(QStringLiteral("service.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.setPermissions(permissions));
    file.write(text);
    file.close();
    return Configuration::read(path);
}

TEST(Configuration, ReadsThePortOrSaysWhatIsWrong) {
    EXPECT_EQ(Configuration::read(QStringLiteral("/nowhere/service.json")).port, 4310);
    EXPECT_EQ(configuration("{}").port, 4310);
    EXPECT_EQ(configuration(R"({"port": 0, "unheard": []})").port, 0);
    EXPECT_EQ(configuration(R"({"port": 65535})").port, 65535);
    for (const char *broken : {"", "[]", "{", R"({"port": "80"})", R"({"port": -1})",
                               R"({"port": 65536})", R"({"port": true})", R"({"port": 80} x)"})
        EXPECT_THROW(configuration(broken), ConfigurationError) << broken;
}

QByteArray model(const QByteArray &fields) {
    return R"({"model": {)" + fields + "}}";
}

TEST(Configuration, ReadsTheModelOrSaysWhatIsWrong) {
    const auto loose = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    EXPECT_FALSE(configuration("{}").model);
    const auto plain =
        configuration(model(R"("url":"http://example.org/chat","name":" m ")"), loose).model;
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->url, QUrl(QStringLiteral("http://example.org/chat")));
    EXPECT_EQ(plain->name, QStringLiteral("m"));
    EXPECT_TRUE(plain->key.isEmpty());
    for (const char *address : {"https://example.org/v1/chat?x=1", "http://[::1]:80/chat",
                                "http://localhost/chat", "http://127.0.0.1:9/chat"}) {
        const auto text =
            model(R"("url":")" + QByteArray(address) + R"(","name":"m","key":"s3cret")");
        EXPECT_EQ(configuration(text).model->key, "s3cret") << address;
    }

    const std::pair<const char *, const char *> broken[] = {
        {R"("name":"m")", "url"},
        {R"("url":"http://localhost/chat")", "name"},
        {R"("url":"http://localhost/chat","name":" ")", "name"},
        {R"("url":"http://localhost","name":"m")", "url"},
        {R"("url":"localhost/chat","name":"m")", "url"},
        {R"("url":"ftp://localhost/chat","name":"m")", "url"},
        {R"("url":"http:///chat","name":"m")", "url"},
        {R"("url":"http://a:s3cret@localhost/chat","name":"m")", "url"},
        {R"("url":"http://localhost/chat#s3cret","name":"m")", "url"},
        {R"("url":"http://local host/s3cret","name":"m")", "url"},
        {R"("url":"http://localhost/chat","name":"m","key":"")", "key"},
        {R"("url":"http://localhost/chat","name":"m","key":"s3cret x")", "key"},
        {R"("url":"http://localhost/chat","name":"m","key":"s3cret\r\nHost: x")", "key"},
        {R"("url":"http://localhost/chat","name":"m","key":["s3cret"])", "text"},
        {R"("url":"http://example.org/chat","name":"m","key":"s3cret")", "https"},
    };
    const auto expectRefusal = [](const QByteArray &text, const char *word,
                                  QFile::Permissions permissions) {
        try {
            configuration(text, permissions);
            ADD_FAILURE() << text.constData();
        } catch (const ConfigurationError &error) {
            EXPECT_TRUE(QByteArray(error.what()).contains(word)) << error.what();
            EXPECT_FALSE(QByteArray(error.what()).contains("s3cret")) << error.what();
        }
    };
    for (const auto &[fields, word] : broken)
        expectRefusal(model(fields), word, QFile::ReadOwner | QFile::WriteOwner);
    expectRefusal(model(R"("url":"http://localhost/chat","name":"m","key":"s3cret")"), "0600",
                  loose);
}

} // namespace
