// The program's own exception classes. Floating point runs masked; code that
// computes checks its results and raises these, and every keystroke or
// command boundary catches them.
#pragma once

#include <QString>
#include <exception>
#include <string>

class ETallivorneError : public std::exception {
public:
    explicit ETallivorneError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// Floating-point faults.
class EMathError : public ETallivorneError {
public:
    using ETallivorneError::ETallivorneError;
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(QStringLiteral("Floating point overflow")) {}
    explicit EOverflow(QString m) : EMathError(std::move(m)) {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(QStringLiteral("Floating point division by zero")) {}
    explicit EZeroDivide(QString m) : EMathError(std::move(m)) {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(QStringLiteral("Invalid floating point operation")) {}
    explicit EInvalidOp(QString m) : EMathError(std::move(m)) {}
};

class EIntOverflow : public ETallivorneError {
public:
    EIntOverflow() : ETallivorneError(QStringLiteral("Integer Overflow")) {}
};

class ETimeValueOverflow : public ETallivorneError {
public:
    ETimeValueOverflow() : ETallivorneError(QStringLiteral("Time Value Overflow")) {}
};

// A function refused its arguments or failed; the message is a full sentence
// for the user.
class EEntryFunctionError : public ETallivorneError {
public:
    using ETallivorneError::ETallivorneError;
};

// The expression evaluator refused an expression: its message, the 1-based
// position of the fault and the evaluator's error code.
class EExpressionError : public ETallivorneError {
public:
    EExpressionError(QString message, int position, int errorCode)
        : ETallivorneError(std::move(message)), m_position(position), m_errorCode(errorCode)
    {
    }
    int Position() const { return m_position; }
    int ErrorCode() const { return m_errorCode; }

private:
    int m_position;
    int m_errorCode;
};

// A read or write fault of an open file, with the system's message.
class EInOutError : public ETallivorneError {
public:
    using ETallivorneError::ETallivorneError;
};

// A mediator handler was given parameter objects of the wrong type.
class EMediatorError : public ETallivorneError {
public:
    using ETallivorneError::ETallivorneError;
};
