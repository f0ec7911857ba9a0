#include "controls/HtmlCombo.h"

#include <QKeyEvent>
#include <QSignalBlocker>

THtmlCombo::THtmlCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
}

void THtmlCombo::NaplnData(const QString &item, const QString &value)
{
    const int selected = currentIndex();
    const QSignalBlocker blocker(this);
    addItem(item);
    m_values.append(value);
    // The first item added to an empty box would become current by itself.
    if (currentIndex() != selected)
        setCurrentIndex(selected);
}

void THtmlCombo::NastavPrvek(const QString &hodnota)
{
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
        if (itemText(i).compare(hodnota, Qt::CaseInsensitive) == 0)
            found = i;
    SelectQuietly(found);
}

void THtmlCombo::NastavPrvekzHodnoty(const QString &hodnota)
{
    int found = -1;
    for (int i = 0; i < m_values.size() && found < 0; ++i)
        if (m_values.at(i).compare(hodnota, Qt::CaseInsensitive) == 0)
            found = i;
    SelectQuietly(found < count() ? found : -1);
}

QString THtmlCombo::Value() const
{
    const int index = currentIndex();
    return index >= 0 && index < m_values.size() ? m_values.at(index) : QString();
}

void THtmlCombo::SelectQuietly(int index)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void THtmlCombo::keyPressEvent(QKeyEvent *event)
{
    // Alt, Ctrl or Meta with a letter is a short-cut; one that no control of the window takes must
    // change nothing, and not pick the first item with that letter through the list's type-ahead.
    const Qt::KeyboardModifiers prikaz = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if ((event->modifiers() & prikaz) && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}
