#pragma once
// A list-only combo box whose items each carry a hidden value string (a key, a code letter).
// A choice made by code raises no signal; react to the user's choice through activated().

#include <QComboBox>
#include <QStringList>

class THtmlCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit THtmlCombo(QWidget *parent = nullptr);

    // The hidden values; entry i belongs to item i. Refill by clear() and Values().clear().
    QStringList &Values() { return m_values; }
    const QStringList &Values() const { return m_values; }

    void NaplnData(const QString &item, const QString &value);
    void NastavPrvek(const QString &hodnota);
    void NastavPrvekzHodnoty(const QString &hodnota);
    QString Value() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SelectQuietly(int index);

    QStringList m_values;
};
