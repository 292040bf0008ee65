// Printing to a real print system: a private CUPS server of the test's own, on a socket in a
// temporary folder, with queues that print to /dev/null. Whether the server took the job is
// exactly what Qt does not tell, so only a real server shows that the program does.

#include "platform/FormPrinting.h"
#include "tests/support/ModalBoxes.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// A CUPS program, found also where the PATH leaves out the administrators' folders.
QString CupsTool(const char* name)
{
    const QString tool = QString::fromLatin1(name);
    const QString found = QStandardPaths::findExecutable(tool);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

bool HaveCupsTools()
{
    for (const char* tool : {"cupsd", "lpadmin", "cupsreject", "lpstat"}) {
        if (CupsTool(tool).isEmpty())
            return false;
    }
    return true;
}

// A CUPS server for one test, gone with it. Every client call of this process goes to it: the
// socket is set as the server before the first one.
class TPrivatePrintServer {
public:
    TPrivatePrintServer()
    {
        if (!folder_.isValid())
            throw std::runtime_error("no temporary folder");
        const QString root = folder_.path();
        for (const char* sub : {"spool", "tmp", "cache", "state", "log"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        socket_ = root + QStringLiteral("/cups.sock");
        for (const char* name : {"cupsd.conf", "cups-files.conf"})
            WriteConfiguration(name, root);
        const QByteArray socket = socket_.toLocal8Bit();
        qputenv("CUPS_SERVER", socket);

        daemon_.start(CupsTool("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                                          QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
        if (!daemon_.waitForStarted())
            throw std::runtime_error("cupsd does not start");
        // Each pause also notices a cupsd that gave up.
        for (int i = 0; i < 200 && !QFile::exists(socket_) && daemon_.state() == QProcess::Running; ++i)
            daemon_.waitForFinished(25);
        if (!QFile::exists(socket_))
            throw std::runtime_error("cupsd opened no socket: " + daemon_.readAllStandardError().toStdString());
    }

    ~TPrivatePrintServer()
    {
        daemon_.terminate();
        daemon_.waitForFinished();
    }

    TPrivatePrintServer(const TPrivatePrintServer&) = delete;
    TPrivatePrintServer& operator=(const TPrivatePrintServer&) = delete;

    void AddQueue(const QString& name) const
    {
        Admin("lpadmin", {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("file:///dev/null")});
    }
    void RefuseJobs(const QString& name) const { Admin("cupsreject", {name}); }
    void RemoveQueue(const QString& name) const { Admin("lpadmin", {QStringLiteral("-x"), name}); }

    // Every job the queue has had, finished or not: one line each.
    int Jobs(const QString& name) const
    {
        const QByteArray list = Admin("lpstat", {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), name});
        return static_cast<int>(list.count('\n'));
    }

private:
    // One of the administration tools against this server, with no shell in between; its output.
    QByteArray Admin(const char* tool, QStringList arguments) const
    {
        arguments.prepend(socket_);
        arguments.prepend(QStringLiteral("-h"));
        QProcess process;
        process.start(CupsTool(tool), arguments);
        if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw std::runtime_error(std::string(tool) + " failed: " + process.readAllStandardError().toStdString());
        return process.readAllStandardOutput();
    }

    // The configuration file of the private servers of the Windows tests too (tests/support/cups),
    // for a server in this folder.
    void WriteConfiguration(const char* name, const QString& root) const
    {
        QFile model(QStringLiteral(MIRDEX_SOURCE_DIR "/tests/support/cups/") + QString::fromLatin1(name) +
                    QStringLiteral(".in"));
        if (!model.open(QIODevice::ReadOnly))
            throw std::runtime_error(std::string("cannot read ") + model.fileName().toStdString());
        const QByteArray text = model.readAll().replace("@ROOT@", root.toLocal8Bit());
        QFile file(folder_.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            throw std::runtime_error(std::string("cannot write ") + name);
    }

    QTemporaryDir folder_;
    QString socket_;
    QProcess daemon_;
};

// The one queue of every case, added afresh for it.
const QString Queue = QStringLiteral("mirdex");

struct TQueueCase {
    const char* name;
    // What happens to the queue after the printer has been chosen.
    std::function<void(const TPrivatePrintServer&)> meanwhile;
    bool removed;  // the queue is gone afterwards
    bool printed;
};

const TQueueCase QueueCases[] = {
    {"a queue that takes the job", [](const TPrivatePrintServer&) {}, false, true},
    {"a queue that refuses jobs", [](const TPrivatePrintServer& s) { s.RefuseJobs(Queue); }, false, false},
    {"a queue removed since the dialog", [](const TPrivatePrintServer& s) { s.RemoveQueue(Queue); }, true, false},
};

TEST(PrintSystem, AJobThePrintSystemDoesNotTakeReachesTheErrorBox)
{
    if (!HaveCupsTools())
        GTEST_SKIP() << "no CUPS server here (packages cups-daemon and cups-client)";
    // As in the program, libcups comes into the process only with Qt's print plugin.
    ASSERT_EQ(dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD), nullptr) << "this test must not link libcups";
    const TPrivatePrintServer server;

    QWidget form;
    form.setFixedSize(200, 100);
    for (const TQueueCase& c : QueueCases) {
        SCOPED_TRACE(c.name);
        server.AddQueue(Queue);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(Queue);
        ASSERT_EQ(printer.printerName(), Queue) << "Qt does not see the private server";
        ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
        const int before = server.Jobs(Queue);
        c.meanwhile(server);

        const auto seen = AnswerModals([&] { PrintConfirmed(&form, printer); });
        if (c.printed) {
            EXPECT_TRUE(seen.empty()) << seen.front().text.toStdString();
            EXPECT_EQ(server.Jobs(Queue), before + 1);
        } else {
            // The print system's own words follow ours, in whatever language it speaks.
            ASSERT_EQ(seen.size(), 1u) << "the failure was taken for a printout";
            EXPECT_EQ(seen[0].className, QStringLiteral("QMessageBox"));
            EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
            EXPECT_TRUE(seen[0].text.startsWith(QStringLiteral("Printing failed: ")) ||
                        seen[0].text == QStringLiteral("Printer selected is not valid."))
                << seen[0].text.toStdString();
        }
        if (!c.removed)
            server.RemoveQueue(Queue);
    }
}

}  // namespace
