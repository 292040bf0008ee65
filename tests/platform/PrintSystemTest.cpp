// Printing to a real print system: a private CUPS server of the test's own, on a socket in a
// temporary folder, with queues that print to /dev/null. Whether the server took the job is
// exactly what Qt does not tell, so only a real server shows that the program does.

#include "platform/FormPrinting.h"
#include "tests/support/ModalBoxes.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QWidget>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Runs a program with its arguments, no shell in between; returns its pid.
pid_t Spawn(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

bool Run(const std::vector<std::string>& command)
{
    const pid_t pid = Spawn(command);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
        socket_ = (root + "/cups.sock").toStdString();
        Write("cupsd.conf", "Listen " + socket_ +
                                "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        const std::string r = root.toStdString();
        Write("cups-files.conf", "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nTempDir " + r +
                                     "/tmp\nCacheDir " + r + "/cache\nStateDir " + r + "/state\nErrorLog " + r +
                                     "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " + r +
                                     "/log/page_log\nFileDevice Yes\nServerBin /usr/lib/cups\n"
                                     "DataDir /usr/share/cups\n");
        setenv("CUPS_SERVER", socket_.c_str(), 1);
        cupsSetServer(socket_.c_str());
        pid_ = Spawn({"cupsd", "-f", "-c", r + "/cupsd.conf", "-s", r + "/cups-files.conf"});
        if (pid_ <= 0)
            throw std::runtime_error("cupsd does not start");
        for (int i = 0; i < 200 && !QFile::exists(QString::fromStdString(socket_)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (!QFile::exists(QString::fromStdString(socket_)))
            throw std::runtime_error("cupsd opened no socket");
    }

    ~TPrivatePrintServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    TPrivatePrintServer(const TPrivatePrintServer&) = delete;
    TPrivatePrintServer& operator=(const TPrivatePrintServer&) = delete;

    void AddQueue(const std::string& name) const
    {
        if (!Run({"lpadmin", "-h", socket_, "-p", name, "-E", "-v", "file:///dev/null"}))
            throw std::runtime_error("lpadmin could not add " + name);
    }
    void RefuseJobs(const std::string& name) const
    {
        if (!Run({"cupsreject", "-h", socket_, name}))
            throw std::runtime_error("cupsreject failed for " + name);
    }
    void RemoveQueue(const std::string& name) const
    {
        if (!Run({"lpadmin", "-h", socket_, "-x", name}))
            throw std::runtime_error("lpadmin could not remove " + name);
    }

    // Every job the queue has had, finished or not.
    int Jobs(const std::string& name) const
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(count, jobs);
        return count;
    }

private:
    void Write(const char* name, const std::string& text) const
    {
        QFile file(folder_.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.c_str()) != qint64(text.size()))
            throw std::runtime_error(std::string("cannot write ") + name);
    }

    QTemporaryDir folder_;
    std::string socket_;
    pid_t pid_ = -1;
};

struct TQueueCase {
    const char* name;
    // What happens to the queue "mirdex" after the printer has been chosen.
    std::function<void(const TPrivatePrintServer&)> meanwhile;
    bool removed;  // the queue is gone afterwards
    bool printed;
};

const TQueueCase QueueCases[] = {
    {"a queue that takes the job", [](const TPrivatePrintServer&) {}, false, true},
    {"a queue that refuses jobs", [](const TPrivatePrintServer& s) { s.RefuseJobs("mirdex"); }, false, false},
    {"a queue removed since the dialog", [](const TPrivatePrintServer& s) { s.RemoveQueue("mirdex"); }, true,
     false},
};

TEST(PrintSystem, AJobThePrintSystemDoesNotTakeReachesTheErrorBox)
{
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
            .isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}).isEmpty())
        GTEST_SKIP() << "no CUPS server here (packages cups-daemon and cups-client)";
    const std::string path = std::string("/usr/sbin:/sbin:") + (getenv("PATH") ? getenv("PATH") : "");
    setenv("PATH", path.c_str(), 1);
    const TPrivatePrintServer server;

    QWidget form;
    form.setFixedSize(200, 100);
    for (const TQueueCase& c : QueueCases) {
        SCOPED_TRACE(c.name);
        server.AddQueue("mirdex");
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(QStringLiteral("mirdex"));
        ASSERT_EQ(printer.printerName(), QStringLiteral("mirdex")) << "Qt does not see the private server";
        ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
        const int before = server.Jobs("mirdex");
        c.meanwhile(server);

        const auto seen = AnswerModals([&] { PrintConfirmed(&form, printer); });
        if (c.printed) {
            EXPECT_TRUE(seen.empty()) << seen.front().text.toStdString();
            EXPECT_EQ(server.Jobs("mirdex"), before + 1);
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
            server.RemoveQueue("mirdex");
    }
}

}  // namespace
