// The bare side of the start-up benchmark: a plain Qt multiple-document window that opens the
// database given as its argument as a plain Qt program would (attach, read the schema version,
// then show the window). It prints "okno" once its first frame is painted and "pripraveno" when
// it is ready for work, which for it is the same moment.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

// Reports the first expose of a window once its frame has been painted and flushed.
class PrvniVykresleni : public QObject
{
public:
    explicit PrvniVykresleni(QWindow *okno) : QObject(okno) { okno->installEventFilter(this); }

protected:
    bool eventFilter(QObject *objekt, QEvent *udalost) override
    {
        if (udalost->type() == QEvent::Expose && static_cast<QWindow *>(objekt)->isExposed()) {
            objekt->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                std::printf("okno\npripraveno\n");
                std::fflush(stdout);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_startup <database file>\n");
        return 2;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"));
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1250"));
    if (!db.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    QSqlQuery verze(db);
    if (!verze.exec(QStringLiteral("SELECT max(verze) FROM verze")) || !verze.next()) {
        std::fprintf(stderr, "%s\n", qPrintable(verze.lastError().text()));
        return 1;
    }

    QMainWindow okno;
    okno.setWindowTitle(QStringLiteral("Hospodar"));
    okno.setCentralWidget(new QMdiArea(&okno));
    okno.statusBar()->addWidget(new QLabel(QStringLiteral("v. DB: ") + verze.value(0).toString(), &okno));
    okno.resize(1200, 800);
    okno.winId(); // the native window, to watch its first expose
    new PrvniVykresleni(okno.windowHandle());
    if (QScreen *obrazovka = okno.screen())
        okno.setGeometry(obrazovka->availableGeometry());
    okno.showMaximized();
    return app.exec();
}
