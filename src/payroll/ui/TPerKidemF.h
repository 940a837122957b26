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

    // Writes the list; returns its path, empty when it could not be written.
    QString compute();

private:
    Session &m_session;
    QDateEdit *m_at = nullptr;              // "Hesaplama Tarihi"
    QPushButton *m_computeButton = nullptr; // "Hesapla"
    QProgressBar *m_progress = nullptr;
};
