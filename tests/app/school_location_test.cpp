// The school folder at start-up: the user's own folder inside the documents folder, made when
// missing, and the Russian message for a folder that cannot be used.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "app/school_location.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;
namespace fs = std::filesystem;

std::string Std(const QString& text) { return text.toStdString(); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The message a folder check gives, or the empty text when the folder can be used.
template <class Check>
QString MessageOf(Check check, const QString& path) {
    try {
        check(path);
        return QString();
    } catch (const data::FileError& e) {
        return app::DescribeFolderError(e);
    }
}
QString PrepareMySchool(const QString& path) { return MessageOf(app::PrepareMySchool, path); }
QString SchoolFolderProblem(const QString& path) {
    return MessageOf(app::RequireSchoolFolder, path);
}

// Sets an environment variable for the life of the object and puts back what it was.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value)
        : name_(name),
          previous_(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                    : std::nullopt) {
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~ScopedEnv() {
        if (previous_)
            qputenv(name_, *previous_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<QByteArray> previous_;
};

// A home of its own: HOME and the user's folder settings point into a fresh temporary folder.
class SchoolLocationTest : public ::testing::Test {
  protected:
    std::string Home() const { return folder_.PathOf("home"); }
    std::string Config() const { return folder_.PathOf("config"); }

    TempFolder folder_;
    bool made_ = fs::create_directory(Home()) && fs::create_directory(Config());
    ScopedEnv home_{"HOME", Home()};
    ScopedEnv config_{"XDG_CONFIG_HOME", Config()};
};

TEST_F(SchoolLocationTest, MySchoolIsRaspisanieInTheDocumentsFolder) {
    ASSERT_TRUE(made_);
    EXPECT_EQ(Std(app::MySchoolPath()), Home() + "/Documents/Расписание");
    // A Russian desktop names its documents folder in the user's folder settings.
    folder_.Write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n");
    EXPECT_EQ(Std(app::MySchoolPath()), Home() + "/Документы/Расписание");
}

TEST_F(SchoolLocationTest, MissingFoldersAreMadeAndAFolderThereIsKept) {
    ASSERT_TRUE(made_);
    const std::string school = Home() + "/Documents/Расписание";
    EXPECT_EQ(Std(PrepareMySchool(Q(school))), "");
    EXPECT_TRUE(fs::is_directory(school));
    folder_.Write("home/Documents/Расписание/raspisaniy.txt", "\r\n5\xC0\r\n");
    EXPECT_EQ(Std(PrepareMySchool(Q(school))), "");
    EXPECT_EQ(folder_.Read("home/Documents/Расписание/raspisaniy.txt"), "\r\n5\xC0\r\n");
}

TEST_F(SchoolLocationTest, MySchoolThatCannotBeMadeNamesTheFolderAndWhy) {
    ASSERT_TRUE(made_);
    folder_.Write("home/Documents", "");
    const std::string school = Home() + "/Documents/Расписание";
    EXPECT_EQ(
        Std(PrepareMySchool(Q(school))),
        "Не удалось создать папку «" + school + "»: на её месте или на пути к ней находится файл.");
    folder_.Write("home/Расписание", "");
    EXPECT_EQ(Std(PrepareMySchool(Q(Home() + "/Расписание"))),
              "Не удалось создать папку «" + Home() +
                  "/Расписание»: на её месте или на пути к ней находится файл.");
    EXPECT_EQ(Std(PrepareMySchool(QString())),
              "Не удалось найти папку документов пользователя для папки «Расписание».");
}

TEST_F(SchoolLocationTest, AFolderNamedAtStartUpMustBeThereAndBeAFolder) {
    ASSERT_TRUE(made_);
    folder_.Write("home/файл.txt", "");
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {Home(), ""},
        {Home() + "/", ""},
        {Home() + "/нет", "Не удалось открыть папку «" + Home() + "/нет»: такой папки нет."},
        {Home() + "/файл.txt",
         "Не удалось открыть папку «" + Home() + "/файл.txt»: это не папка, а файл."},
        {Home() + "/файл.txt/школа",
         "Не удалось открыть папку «" + Home() + "/файл.txt/школа»: такой папки нет."},
        {"", "Не удалось открыть папку «»: такой папки нет."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Std(SchoolFolderProblem(Q(c.path))), c.message);
        // Checking never makes the folder.
        if (!c.message.empty()) {
            EXPECT_FALSE(fs::is_directory(c.path));
        }
    }
}

}  // namespace
