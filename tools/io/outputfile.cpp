#include "tools/io/outputfile.h"

#include "tools/io/usageerror.h"

#include <QString>

OutputFile::OutputFile(const std::string& path)
    : path(path), file(QString::fromLocal8Bit(path.data(), qsizetype(path.size())))
{
    if (path.empty() || !file.open(QIODevice::WriteOnly)) {
        throw UsageError("cannot write " + path + ": " + file.errorString().toStdString());
    }
}

void OutputFile::commit(const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        throw UsageError("cannot write " + path + ": " + file.errorString().toStdString());
    }
}
