// The update window: the version in use, the newest one, and where to get it. The program is
// updated by the system's package manager, never by itself.
#pragma once

#include <QDialog>
#include <optional>

class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    UpdateDialog(QWidget *owner, int verze, std::optional<int> nejnovejsi, const QString &adresa);

    // The text shown, for the reader and for the tests.
    static QString text(int verze, std::optional<int> nejnovejsi, const QString &adresa);
};
