// Evaluates the arithmetic of a text such as "2 + 3 * (4 - 1)" for the
// calculator builtin of web builds: + - * / % and parentheses over decimal
// numbers. A malformed text or a division by zero gives "பிழை".
//
//   sum     ::= product (('+' | '-') product)*
//   product ::= unary (('*' | '/' | '%') unary)*
//   unary   ::= ('-' | '+') unary | primary
//   primary ::= number | '(' sum ')'

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "web_runtime.h"

enum { MAX_NESTING = 200 };

typedef struct {
    const char* at;
    int failed;
    int depth;
} Reader;

static double read_sum(Reader* r);

static void skip_spaces(Reader* r) {
    while (*r->at == ' ' || *r->at == '\t') r->at++;
}

// primary ::= number | '(' sum ')'
static double read_primary(Reader* r) {
    skip_spaces(r);
    if (*r->at == '(') {
        r->at++;
        double inner = read_sum(r);
        skip_spaces(r);
        if (*r->at != ')') r->failed = 1;
        else r->at++;
        return inner;
    }
    char* end;
    double number = strtod(r->at, &end);
    if (end == r->at) r->failed = 1;
    r->at = end;
    return number;
}

// unary ::= ('-' | '+') unary | primary
static double read_unary(Reader* r) {
    skip_spaces(r);
    if (++r->depth > MAX_NESTING) {
        r->failed = 1;
        return 0;
    }
    double value;
    if (*r->at == '-') { r->at++; value = -read_unary(r); }
    else if (*r->at == '+') { r->at++; value = read_unary(r); }
    else value = read_primary(r);
    r->depth--;
    return value;
}

// product ::= unary (('*' | '/' | '%') unary)*
static double read_product(Reader* r) {
    double value = read_unary(r);
    for (;;) {
        skip_spaces(r);
        char op = *r->at;
        if (op != '*' && op != '/' && op != '%') return value;
        r->at++;
        double right = read_unary(r);
        if (op != '*' && right == 0) r->failed = 1;
        else if (op == '*') value *= right;
        else if (op == '/') value /= right;
        else value = fmod(value, right);
    }
}

// sum ::= product (('+' | '-') product)*
static double read_sum(Reader* r) {
    double value = read_product(r);
    for (;;) {
        skip_spaces(r);
        char op = *r->at;
        if (op != '+' && op != '-') return value;
        r->at++;
        double right = read_product(r);
        value = op == '+' ? value + right : value - right;
    }
}

char* zelvo_ui_eval_math(const char* expression) {
    Reader reader = {expression ? expression : "", 0, 0};
    double value = read_sum(&reader);
    skip_spaces(&reader);
    if (reader.failed || *reader.at != '\0' || !isfinite(value)) return zelvo_program_text("பிழை");
    char buffer[64];
    if (value == floor(value) && fabs(value) < 1e15) snprintf(buffer, sizeof buffer, "%.0f", value);
    else snprintf(buffer, sizeof buffer, "%.10g", value);
    return zelvo_program_text(buffer);
}
