// The about box: the program's title in large bold type, a further text under it.
#pragma once

#include <QDialog>

class AboutBox : public QDialog
{
    Q_OBJECT

public:
    AboutBox(QWidget *owner, const QString &title, const QString &text);

private:
    QWidget *vytvorTitulek(const QString &title);
    QWidget *vytvorText(const QString &text);
};
