/*
 * Stands in for the main window over a database and command set that it only refers to, so both
 * must outlive it. The constructor puts the object into FormHlavni and remembers the previous
 * value for the destructor to put back. Child windows go into an MDI area of its own.
 */
#include "tests/common/HlavniOknoNadDaty.h"

namespace {

// Settings are not kept: every read gives its default, and the about box shows nothing.
class BezKnihoven : public SluzbyKnihoven
{
public:
    void ZobrazAboutBox(const QString &, const QString &) const override { }
    QString ctiRetezec(const QString &, const QString &defaultValue) const override { return defaultValue; }
    bool zapisRetezec(const QString &, const QString &) const override { return false; }
    QDate ctiDatum(const QString &) const override { return {}; }
    bool zapisDatum(const QString &, const QDate &) const override { return false; }
    int ctiInteger(const QString &, int defaultValue) const override { return defaultValue; }
};

} // namespace

HlavniOknoNadDaty::HlavniOknoNadDaty(Databaze &data, SadaPrikazu &prikazy, QWidget *okno)
    : m_data(data),
      m_prikazy(prikazy),
      m_okno(okno),
      m_mdi(std::make_unique<QMdiArea>()),
      m_knihovny(std::make_unique<BezKnihoven>()),
      m_predchozi(FormHlavni)
{
    FormHlavni = this;
}

HlavniOknoNadDaty::~HlavniOknoNadDaty()
{
    // Nested objects must end in reverse order: if the older one goes first, the newer one later
    // puts back a pointer to it.
    if (FormHlavni == this)
        FormHlavni = m_predchozi;
}

SluzbyKnihoven &HlavniOknoNadDaty::knihovny()
{
    return *m_knihovny;
}

QMdiSubWindow *HlavniOknoNadDaty::pridejPodokno(QWidget *okno)
{
    return m_mdi->addSubWindow(okno);
}

void HlavniOknoNadDaty::ZavriOkna()
{
    m_mdi->closeAllSubWindows();
}
