#include "frames/Hlasky.h"

#include "data/ChybaDatabaze.h"
#include "data/DbError.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace Hlasky {

namespace {

DialogEntryWithDetails g_dialog;
DialogEntryWithDetails g_standIn;
SystemEntry g_system;
QPointer<QWidget> g_owner;

// Used when the library's dialog entry is missing: the message still reaches the user.
int fallbackDialog(QWidget *owner, const QString &kind, const QString &caption, const QString &text,
                   const QString &button1, const QString &button2, int result1, int result2, int defaultButton)
{
    QMessageBox box(kind == QLatin1String("Q")   ? QMessageBox::Question
                    : kind == QLatin1String("I") ? QMessageBox::Information
                                                 : QMessageBox::Warning,
                    caption, text, QMessageBox::NoButton, owner);
    QPushButton *first = button1.isEmpty() ? nullptr : box.addButton(button1, QMessageBox::YesRole);
    QPushButton *second = box.addButton(button2, button1.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::NoRole);
    box.setDefaultButton(defaultButton == 2 || !first ? second : first);
    box.exec();
    return first && box.clickedButton() == first ? result1 : result2;
}

QString textWithDetails(const QString &text, const QString &details)
{
    return details.isEmpty() ? text : text + QStringLiteral("\n\n") + details;
}

// Carries an entry without a details part: the details follow the text.
DialogEntryWithDetails detailsInText(DialogEntryWithDefault entry)
{
    if (!entry)
        return nullptr;
    return [entry = std::move(entry)](QWidget *owner, const QString &kind, const QString &caption, const QString &text,
                                      const QString &details, const QString &button1, const QString &button2,
                                      int result1, int result2, int defaultButton) {
        return entry(owner, kind, caption, textWithDetails(text, details), button1, button2, result1, result2,
                     defaultButton);
    };
}

// Carries an entry without a default button: the default is left to its dialog.
DialogEntryWithDefault ignoringDefault(DialogEntry entry)
{
    if (!entry)
        return nullptr;
    return [entry = std::move(entry)](QWidget *owner, const QString &kind, const QString &caption, const QString &text,
                                      const QString &button1, const QString &button2, int result1, int result2, int) {
        return entry(owner, kind, caption, text, button1, button2, result1, result2);
    };
}

// defaultButton: 1 or 2, the button that has the focus when the dialog opens.
int show(QWidget *owner, const QString &kind, const QString &caption, const QString &text, const QString &details,
         const QString &button1, const QString &button2, int result1, int result2, int defaultButton)
{
    if (!owner)
        owner = g_owner;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = g_standIn  ? g_standIn(owner, kind, caption, text, details, button1, button2, result1, result2,
                                              defaultButton)
                       : g_dialog ? g_dialog(owner, kind, caption, text, details, button1, button2, result1, result2,
                                             defaultButton)
                                  : fallbackDialog(owner, kind, caption, textWithDetails(text, details), button1,
                                                   button2, result1, result2, defaultButton);
    QApplication::restoreOverrideCursor();
    return result;
}

int show(QWidget *owner, const QString &kind, const QString &caption, const QString &text, const QString &button1,
         const QString &button2, int result1, int result2, int defaultButton)
{
    return show(owner, kind, caption, text, QString(), button1, button2, result1, result2, defaultButton);
}

} // namespace

void setDialogEntry(DialogEntry entry)
{
    g_dialog = detailsInText(ignoringDefault(std::move(entry)));
}

void setDialogEntryWithDefault(DialogEntryWithDefault entry)
{
    g_dialog = detailsInText(std::move(entry));
}

void setDialogEntryWithDetails(DialogEntryWithDetails entry)
{
    g_dialog = std::move(entry);
}

void setStandIn(DialogEntry entry)
{
    g_standIn = detailsInText(ignoringDefault(std::move(entry)));
}

void setStandInWithDefault(DialogEntryWithDefault entry)
{
    g_standIn = detailsInText(std::move(entry));
}

void setStandInWithDetails(DialogEntryWithDetails entry)
{
    g_standIn = std::move(entry);
}

bool hasDialogEntry()
{
    return bool(g_dialog);
}

void setSystemEntry(SystemEntry entry)
{
    g_system = std::move(entry);
}

void setOwner(QWidget *owner)
{
    g_owner = owner;
}

void Oznameni(const QString &kind, const QString &caption, const QString &text, QWidget *owner)
{
    show(owner, kind, caption, text, QString(), QStringLiteral("&Budiž"), 1, 1, 2);
}

void Upozorneni(const QString &text, QWidget *owner)
{
    Oznameni(QStringLiteral("W"), QStringLiteral("Upozornění"), text, owner);
}

void Informace(const QString &text, QWidget *owner)
{
    Oznameni(QStringLiteral("I"), QStringLiteral("Informace"), text, owner);
}

bool Otazka(const QString &caption, const QString &text, QWidget *owner)
{
    return show(owner, QStringLiteral("Q"), caption, text, QStringLiteral("&Ano"), QStringLiteral("&Ne"), 6, 7, 1) == 6;
}

bool OtazkaNevratna(const QString &caption, const QString &text, QWidget *owner)
{
    return show(owner, QStringLiteral("Q"), caption, text, QStringLiteral("&Ano"), QStringLiteral("&Ne"), 6, 7, 2) == 6;
}

void UpozorneniSPodrobnostmi(const QString &text, const QString &details, QWidget *owner)
{
    show(owner, QStringLiteral("W"), QStringLiteral("Upozornění"), text, details, QString(), QStringLiteral("&Budiž"),
         1, 1, 2);
}

void ChybaOperace(const QString &text, const QString &message, int context, QWidget *owner)
{
    QString details = message.trimmed();
    if (context != 0)
        details += QStringLiteral("\nKód místa v programu: %1").arg(context);
    UpozorneniSPodrobnostmi(text, details.trimmed(), owner);
}

void ChybaOperace(const QString &text, const DbError &error, QWidget *owner)
{
    UpozorneniSPodrobnostmi(text + QLatin1Char('\n') + popisChyby(error), ChybaDatabaze::podrobnosti(error), owner);
}

void ChybaCteni(const DbError &error, QWidget *owner)
{
    UpozorneniSPodrobnostmi(QStringLiteral("Údaje se nepodařilo načíst.\n") + popisChyby(error),
                            ChybaDatabaze::podrobnosti(error), owner);
}

void ChybaOperace(const QString &text, const std::exception &error, QWidget *owner)
{
    if (const auto *db = dynamic_cast<const DbError *>(&error))
        ChybaOperace(text, *db, owner);
    else
        ChybaOperace(text, QString::fromLocal8Bit(error.what()), 0, owner);
}

void Systemova(const QString &text, bool isError)
{
    if (g_system) {
        g_system(text, isError);
        return;
    }
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (isError)
        QMessageBox::critical(nullptr, QStringLiteral("Hospodar"), text);
    else
        QMessageBox::information(nullptr, QStringLiteral("Hospodar"), text);
    QApplication::restoreOverrideCursor();
}

} // namespace Hlasky
