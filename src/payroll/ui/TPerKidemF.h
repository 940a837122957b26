#pragma once

#include <QDialog>

class QDateEdit;
class QProgressBar;
class QPushButton;
class Session;

// "Personel Çalışma Süresi Hesaplama": writes the service-length list and opens it in the text editor.
class TPerKidemF : public QDialog
{
    Q_OBJECT

public:
    explicit TPerKidemF(Session &session, QWidget *parent = nullptr);

    QDateEdit *at = nullptr;              // "Hesaplama Tarihi"
    QPushButton *computeButton = nullptr; // "Hesapla"
    QProgressBar *progress = nullptr;

    // Writes the list; returns its path, empty when it could not be written.
    QString compute();

private:
    Session &m_session;
};
