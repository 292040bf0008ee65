// The results window printed on Windows, as a user does it: «Печать...» and the system's dialog
// confirmed on the default printer. Under wine the job goes to the private print server of the
// test session (scripts/windows-session), whose default queue keeps each job in a folder of its
// own. The test leaves the job in printout.ps and the window's size in printout.window, in its
// working folder, for tests/ui/windows_printout.sh, which turns the job into a PDF and reads it back
// with the Linux tools.
#include "tests/ui/ResultsTestSupport.h"
#include "tests/ui/ShowModally.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/uMirdex_Pic.h"
#include "ui/uMirdex_Results.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Last: the system's dialog headers name controls grp1 to grp4, as the window's group boxes are.
#include "tests/support/PrintDialogHook_win.h"

namespace {

// The folder that the session's print server keeps its jobs in, as this program sees it under
// wine: beside the server's socket, on drive Z:, the Linux root.
QString JobFolder()
{
    const QString socket = qEnvironmentVariable("CUPS_SERVER");
    if (!socket.startsWith(QLatin1Char('/')))
        return {};
    return QStringLiteral("Z:") + QFileInfo(socket).path() + QStringLiteral("/jobs");
}

}  // namespace

TEST(WindowsPrintJob, TheResultsWindowsPrintReachesThePrintSystemAsOneDocument)
{
    const QDir jobs(JobFolder());
    ASSERT_TRUE(!jobs.path().isEmpty() && jobs.exists())
        << "the test needs the print server that scripts/windows-session starts";
    const QStringList before = jobs.entryList({QStringLiteral("*.job")}, QDir::Files);
    QFile::remove(QStringLiteral("printout.ps"));
    QFile::remove(QStringLiteral("printout.window"));

    Calculate(DefaultInput);
    TMainWindowStandIn main;
    TfPic pic;
    TfResults results;
    results.SetPictureWindow(&pic);
    TPrintDialogHook dialog(TPrintDialogAnswer::Print);
    ASSERT_TRUE(dialog.Installed()) << "Qt's print support does not import PrintDlgExW";
    const TStartDocHook startDoc;
    ASSERT_TRUE(startDoc.Installed()) << "Qt's print support does not import StartDocW";
    QSize printed;
    ShowModally(results, [&] {
        printed = results.size();
        results.bPrint->click();
    });
    EXPECT_EQ(dialog.Calls(), 1);
    // The job's name, whole, in the system's own characters. (wine's spooler then hands CUPS this
    // name converted to the Linux locale's characters: cut short under UTF-8, question marks in
    // a single-byte locale.)
    const std::vector<std::wstring> names = startDoc.DocumentNames();
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(QString::fromStdWString(names[0]), results.windowTitle());
    EXPECT_EQ(QString::fromStdWString(names[0]), QString::fromUtf8("Результаты расчета"));

    // The queue's backend puts each job there whole, once it has it all.
    const auto addedSinceBefore = [&] {
        QStringList added = jobs.entryList({QStringLiteral("*.job")}, QDir::Files);
        for (const QString& name : before)
            added.removeAll(name);
        return added;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !addedSinceBefore().isEmpty(); }, 30000))
        << "no job reached the print server";
    QTest::qWait(200);  // a second job would be there now
    const QStringList added = addedSinceBefore();
    ASSERT_EQ(added.size(), 1) << added.join(' ').toStdString();

    const QString job = jobs.filePath(added[0]);
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), "%!PS") << "wine's printer driver writes PostScript";
    file.close();
    ASSERT_TRUE(QFile::rename(job, QStringLiteral("printout.ps")));
    QFile window(QStringLiteral("printout.window"));
    ASSERT_TRUE(window.open(QIODevice::WriteOnly));
    window.write(QByteArray::number(printed.width()) + ' ' + QByteArray::number(printed.height()) + '\n');
}
