#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

// What the HTTP client raises: a reply outside 200..299 (status and raw body) or no reply.
class HttpClientError : public std::exception {
public:
    HttpClientError(std::optional<int> status, QByteArray body, QString path)
        : m_status(status), m_body(std::move(body)), m_path(std::move(path)) {}
    const char* what() const noexcept override { return "HTTP client error"; }
    std::optional<int> status() const { return m_status; }
    const QByteArray& body() const { return m_body; }
    const QString& path() const { return m_path; }

private:
    std::optional<int> m_status;
    QByteArray m_body;
    QString m_path;
};

// The till's exception for a failed HTTP call; repositories turn it into a failure Outcome.
class DioErrorException : public std::exception {
public:
    explicit DioErrorException(HttpClientError error) : m_error(std::move(error)) {}
    const char* what() const noexcept override { return "DioErrorException"; }
    const HttpClientError& error() const { return m_error; }

    // The text of the error notice: "[ 500 ]   <message>".
    QString noticeText() const;
    // Tells the cashier once; on 401 forgets the stored sign-in and returns to "/".
    void showError() const;

private:
    HttpClientError m_error;
};

// A success status other than the one expected: ends the operation without any notice.
class PlainFailure : public std::exception {
public:
    explicit PlainFailure(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const char* what() const noexcept override { return m_utf8.constData(); }
    const QString& text() const { return m_text; }

private:
    QString m_text;
    QByteArray m_utf8;
};

// A reply that does not read as the record it should be.
class ParseError : public std::exception {
public:
    explicit ParseError(QString text) : m_utf8(text.toUtf8()) {}
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QByteArray m_utf8;
};
