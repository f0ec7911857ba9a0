#include "controls/K_EditDropDown.h"

#include "controls/K_Combo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TKEditDropDown::TKEditDropDown(QWidget *field, const QList<ListChoice::Entry> &entries, int dropDownCount,
                               bool closeIfMouseLeave)
    : QDialog(field, Qt::Popup | Qt::FramelessWindowHint),
      m_field(field),
      m_entries(entries),
      m_rows(std::min<int>(EffectiveCount(dropDownCount), entries.size())),
      m_list(new TCombo(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setFont(field->font());
    m_list->SetCloseIfMouseLeave(closeIfMouseLeave);
    const int rowHeight = m_list->fontMetrics().height() + 5;
    for (const ListChoice::Entry &entry : entries) {
        auto *item = new QListWidgetItem(entry.shown, m_list);
        item->setSizeHint(QSize(0, rowHeight));
    }
    connect(m_list, &TCombo::Chosen, this, &QDialog::accept);
    connect(m_list, &TCombo::Cancelled, this, &QDialog::reject);
}

int TKEditDropDown::EffectiveCount(int dropDownCount)
{
    return dropDownCount >= 1 && dropDownCount <= 20 ? dropDownCount : 6;
}

std::optional<QString> TKEditDropDown::Choose(const QString &current)
{
    if (m_entries.isEmpty() || s_open)
        return std::nullopt;
    m_list->setCurrentRow(ListChoice::Preselected(m_entries, current));
    Place();
    s_open = true;
    const int result = exec();
    s_open = false;
    const int row = m_list->currentRow();
    if (result != QDialog::Accepted || row < 0 || row >= m_entries.size())
        return std::nullopt;
    return m_entries.at(row).value;
}

void TKEditDropDown::Place()
{
    const int rowHeight = m_list->fontMetrics().height() + 5;
    int width = m_field->width();
    for (const ListChoice::Entry &entry : std::as_const(m_entries))
        width = std::max(width, m_list->fontMetrics().horizontalAdvance(entry.shown) + 16);
    const int height = m_rows * rowHeight + 10;

    const QPoint fieldTop = m_field->mapToGlobal(QPoint(0, 0));
    // A wider list grows to the left, so that its right edge stays under the field's.
    int left = fieldTop.x() + m_field->width() - width;
    int top = fieldTop.y() + m_field->height();
    if (const QScreen *screen = m_field->screen()) {
        const QRect area = screen->availableGeometry();
        left = std::max(left, area.left());
        if (top + height > area.bottom())
            top = fieldTop.y() - height;
    }
    setGeometry(left, top, width, height);
}
