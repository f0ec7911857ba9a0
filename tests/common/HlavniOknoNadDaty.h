// What a window asks of the main window, answered without one: the test's database, its command
// set and owner widget. For tests of the frames and single windows that need no ribbon; it is
// FormHlavni while it lives.
#pragma once

#include "frames/HlavniOkno.h"

#include <memory>

class HlavniOknoNadDaty : public HlavniOkno
{
public:
    HlavniOknoNadDaty(Databaze &data, SadaPrikazu &prikazy, QWidget *okno = nullptr);
    ~HlavniOknoNadDaty() override;

    QWidget *okno() override { return m_okno; }
    Databaze &data() override { return m_data; }
    SadaPrikazu &prikazy() override { return m_prikazy; }
    SluzbyKnihoven &knihovny() override;
    QMdiArea *mdiArea() const override { return m_mdi.get(); }
    QMdiSubWindow *pridejPodokno(QWidget *okno) override;
    void ZavriOkna() override;
    void povolDatoveSkupiny(bool) override { }
    void nastavTextPanelu(int, const QString &) override { }
    void ukonciIhned() override { }

private:
    Databaze &m_data;
    SadaPrikazu &m_prikazy;
    QWidget *m_okno;
    std::unique_ptr<QMdiArea> m_mdi;
    std::unique_ptr<SluzbyKnihoven> m_knihovny;
    HlavniOkno *m_predchozi;
};
