// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's platform services: how its message boxes look and
// answer, which command lines reach the desktop, and the end of the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/qt_platform.h"
#include "frame/author_settings.h"
#include "language/catalogue.h"
#include "quiz/operations.h"

namespace contabrio::app {
namespace {

// One row serves both ways: the text, buttons and title go into MakeMessageBox, and the finished
// box is then compared with the whole row.
struct BoxCase {
  std::string_view text;
  Buttons buttons;
  std::string_view title;
  // The order given here does not matter, as both lists are sorted before they are compared.
  QStringList buttonTexts;
  QString defaultButton;
};

TEST(QtPlatform, MessageBoxesShowTheTextTitleAndItalianButtonsWithoutAnIcon) {
  const BoxCase cases[] = {
      {language::kStartMessage, Buttons::Ok, language::kProgramTitle, {"OK"}, "OK"},
      {language::kAnswerMessage, Buttons::Ok, language::kProgramTitle, {"OK"}, "OK"},
      {language::kOverflowMessage, Buttons::YesNo, language::kOverflowTitle, {"Sì", "No"}, "Sì"},
  };
  for (const BoxCase& c : cases) {
    std::unique_ptr<QMessageBox> box = MakeMessageBox(c.text, c.buttons, c.title);
    EXPECT_EQ(box->text().toStdString(), c.text);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->windowTitle().toStdString(), c.title);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    // The platform's style decides the order in which a message box lays out its buttons, so the
    // texts are compared sorted.
    texts.sort();
    QStringList expected = c.buttonTexts;
    expected.sort();
    EXPECT_EQ(texts, expected);
    // The next line reads the default button, so a missing one has to end the test here.
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), c.defaultButton);
  }
}

// Answers the next message box that shows by a key or a button text.
void AnswerNextBox(std::function<void(QMessageBox&)> answer) {
  // MessageBox blocks in an event loop of its own, so the answer is queued before the box is asked
  // for and runs once that loop turns. The lambda copies the answer because this function has
  // returned by then.
  QTimer::singleShot(0, [answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    answer(*box);
  });
}

// Gives null when no button has exactly this text, accent included. The callers click the result
// unchecked, so they must name a button the box really has.
QAbstractButton* ButtonReading(QMessageBox& box, const QString& text) {
  for (QAbstractButton* b : box.buttons())
    if (b->text() == text) return b;
  return nullptr;
}

TEST(QtPlatform, TheOverflowBoxGivesYesForSìAndForEnterAndNoForNo) {
  QtPlatform platform([](const QUrl&) { return true; });
  auto ask = [&] {
    return platform.MessageBox(language::kOverflowMessage, Buttons::YesNo,
                               language::kOverflowTitle);
  };
  AnswerNextBox([](QMessageBox& box) { ButtonReading(box, "No")->click(); });
  EXPECT_EQ(ask(), Answer::No);
  AnswerNextBox([](QMessageBox& box) { ButtonReading(box, "Sì")->click(); });
  EXPECT_EQ(ask(), Answer::Yes);
  // Enter goes to the box and not to a button, so it is the default button, Sì, that gives the
  // answer.
  AnswerNextBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
  EXPECT_EQ(ask(), Answer::Yes);
  AnswerNextBox([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
  EXPECT_EQ(platform.MessageBox(language::kStartMessage, Buttons::Ok, language::kProgramTitle),
            Answer::Ok);
}

TEST(QtPlatform, OnlyTheTwoAuthorLinksReachTheDesktopAsAddresses) {
  std::vector<QUrl> opened;
  // The function handed in stands for the desktop: it records each address that would be opened
  // and reports failure.
  QtPlatform platform([&](const QUrl& url) {
    opened.push_back(url);
    return false;  // nothing can open it: nothing else happens
  });
  platform.Launch(author::kMailCommand);
  platform.Launch(author::kWebCommand);
  for (std::string_view other : {"start notepad", "start calc.exe", "cmd /c start x", "", "start ",
                                 "mailto:autore@example.org"})
    platform.Launch(other);
  // The two calls with the author's commands are the ones recorded. The other strings, among them
  // an empty one, a bare start and a mail address without start, must add nothing.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].scheme(), "mailto");
  // The address is the command without its first six characters, the word start and the space
  // after it.
  EXPECT_EQ(opened[0].toString().toStdString(),
            std::string(author::kMailCommand).substr(std::string_view("start ").size()));
  EXPECT_EQ(opened[1].toString().toStdString(),
            std::string(author::kWebCommand).substr(std::string_view("start ").size()));
}

TEST(QtPlatformEnd, EndProgramHidesEveryWindowAndLeavesTheEventLoop) {
  // This style runs the test program afresh for the child process and does not go on from a bare
  // fork, which matters once Qt has started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 7 only if the event loop ended with code 0 and the window is hidden. Any
  // other outcome of the loop gives 1, so an ordinary exit cannot pass for success. The timer
  // calls EndProgram once the loop is running.
  EXPECT_EXIT(
      {
        QWidget window;
        window.show();
        QtPlatform platform([](const QUrl&) { return false; });
        QTimer::singleShot(0, [&] { platform.EndProgram(); });
        const int code = QApplication::exec();
        std::exit(code == 0 && !window.isVisible() ? 7 : 1);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace contabrio::app
