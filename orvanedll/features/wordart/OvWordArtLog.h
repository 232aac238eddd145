#pragma once
// The logging category of the word-art engine ("orvane.wordart"). With its
// debug output on, an engine tells every event it dispatches and every state
// it enters, in the order they happen.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWordArt)
