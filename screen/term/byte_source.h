#pragma once
// Where tarvik-term's bytes come from. A source delivers bytes as they arrive, from the
// Qt event loop, and says once why it ended.

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace tarvik_term {

struct byte_sink {
    std::function<void(QByteArrayView bytes)> bytes;
    std::function<void(const QString& reason)> ended;
};

class byte_source {
public:
    virtual ~byte_source() = default;
};

}  // namespace tarvik_term
