#pragma once
// Catches the URLs of one scheme that the program hands to the desktop (QDesktopServices), so
// that a test sees them and no mail program or browser starts. Active while the object lives.

#include <QList>
#include <QObject>
#include <QUrl>

class OpenedUrls : public QObject {
    Q_OBJECT
public:
    explicit OpenedUrls(const QString& scheme);
    ~OpenedUrls() override;

    const QList<QUrl>& Urls() const { return urls_; }

public slots:
    void Open(const QUrl& url);

private:
    QString scheme_;
    QList<QUrl> urls_;
};
