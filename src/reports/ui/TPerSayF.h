#pragma once

#include "reports/HeadCountReport.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class Session;

// "Personel Sayısı": counts the people per value of one working-system list.
class TPerSayF : public QDialog
{
    Q_OBJECT

public:
    explicit TPerSayF(Session &session, QWidget *parent = nullptr);

    QRadioButton *criterionButtons[6] = {};  // in HeadCountReport::Criterion order
    QRadioButton *employmentButtons[3] = {}; // active, left, all
    QPushButton *previewButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *closeButton = nullptr;

    HeadCountReport::Criterion criterion() const;
    Employment employment() const;

private:
    Session &m_session;
};
