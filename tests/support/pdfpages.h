#pragma once
// The number of pages of a PDF file that the printing tests wrote.
#include <QFile>
#include <QRegularExpression>
#include <QString>

// Counts the page objects ("/Type /Page", not "/Pages"); -1 when the file cannot be read.
inline int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QString text = QString::fromLatin1(file.readAll());
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}
