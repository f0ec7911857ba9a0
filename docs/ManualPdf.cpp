// Turns the manual's HTML into the PDF that the program opens: Qt's own PDF writer, A4. The
// pictures are found beside the HTML ("obrazky/...").
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        qCritical("usage: hospodar_manual_pdf <manual.html> <Hospodar.pdf>");
        return 2;
    }
    QFile html(QString::fromLocal8Bit(argv[1]));
    if (!html.open(QIODevice::ReadOnly)) {
        qCritical("cannot read %s", argv[1]);
        return 1;
    }
    const QString vystup = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    // The document finds its pictures ("obrazky/...") relative to the working folder.
    QDir::setCurrent(QFileInfo(html).absolutePath());
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html.readAll()));

    QPdfWriter pdf(vystup);
    pdf.setTitle(QStringLiteral("Hospodar – uživatelská příručka"));
    pdf.setCreator(QStringLiteral("Hospodar"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    document.print(&pdf);
    return 0;
}
