// The modal message dialog of the program: an icon of its kind, a caption, a text and
// one or two buttons, each answering with its own number.
#pragma once

#include <QDialog>
#include <QStyle>

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;

class DlgForm : public QDialog
{
    Q_OBJECT

public:
    // An empty button1 leaves out button 1; closing the dialog otherwise answers result2.
    // defaultButton 2 gives button 2 the focus; otherwise button 1 has it when there is one.
    // A non-empty `details` is kept folded under the text behind the button "&Podrobnosti".
    DlgForm(QWidget *owner, const QString &kind, const QString &caption, const QString &text, const QString &button1,
            const QString &button2, int result1, int result2, int defaultButton = 1,
            const QString &details = QString());

public slots:
    void reject() override;

private:
    static bool ikonaDruhu(const QString &kind, QStyle::StandardPixmap *ikona);
    QWidget *vytvorIkonu(const QString &kind);
    QWidget *vytvorText(const QString &text);
    QPushButton *pridejTlacitko(QHBoxLayout *radek, const QString &caption, int result);
    QWidget *vytvorPodrobnosti(const QString &details);
    void prepniPodrobnosti(bool zobrazit);

    QWidget *m_podrobnosti = nullptr;

    int m_vysledekZavreni;
};
