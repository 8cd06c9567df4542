#pragma once

#include <cstddef>
#include <tuple>

// Turns a row of IviOperations.def into an operation's signature and engine call. Parameters are named
// a1, a2, ... by position; their types are the engine function's, so a row cannot drift from the engine.
namespace miivi::detail {

template <class Function>
struct EngineSignature;
template <class ResultType, class... Parameters>
struct EngineSignature<ResultType (*)(Parameters...)> {
    using Result = ResultType;
    using ParameterTypes = std::tuple<Parameters...>;
    static constexpr std::size_t arity = sizeof...(Parameters);
};

template <auto Function>
using EngineResult = typename EngineSignature<decltype(Function)>::Result;
template <auto Function, std::size_t Index>
using EngineParameter =
    std::tuple_element_t<Index, typename EngineSignature<decltype(Function)>::ParameterTypes>;

}  // namespace miivi::detail

// Position of the first parameter an operation takes over: after the session handle, or the first.
#define QX_IVI_FIRST_SESSION 1
#define QX_IVI_FIRST_NONE 0
#define QX_IVI_TYPE(function, handle, index) \
    ::miivi::detail::EngineParameter<&::function, QX_IVI_FIRST_##handle + index>

// QX_IVI_PARAMS_n: the n parameters; QX_IVI_PARAMS_COMMA_n: the same, each followed by a comma.
#define QX_IVI_PARAMS_COMMA_0(f, h)
#define QX_IVI_PARAMS_0(f, h)
#define QX_IVI_PARAMS_COMMA_1(f, h) QX_IVI_PARAMS_COMMA_0(f, h) QX_IVI_TYPE(f, h, 0) a1,
#define QX_IVI_PARAMS_1(f, h) QX_IVI_PARAMS_COMMA_0(f, h) QX_IVI_TYPE(f, h, 0) a1
#define QX_IVI_PARAMS_COMMA_2(f, h) QX_IVI_PARAMS_COMMA_1(f, h) QX_IVI_TYPE(f, h, 1) a2,
#define QX_IVI_PARAMS_2(f, h) QX_IVI_PARAMS_COMMA_1(f, h) QX_IVI_TYPE(f, h, 1) a2
#define QX_IVI_PARAMS_COMMA_3(f, h) QX_IVI_PARAMS_COMMA_2(f, h) QX_IVI_TYPE(f, h, 2) a3,
#define QX_IVI_PARAMS_3(f, h) QX_IVI_PARAMS_COMMA_2(f, h) QX_IVI_TYPE(f, h, 2) a3
#define QX_IVI_PARAMS_COMMA_4(f, h) QX_IVI_PARAMS_COMMA_3(f, h) QX_IVI_TYPE(f, h, 3) a4,
#define QX_IVI_PARAMS_4(f, h) QX_IVI_PARAMS_COMMA_3(f, h) QX_IVI_TYPE(f, h, 3) a4
#define QX_IVI_PARAMS_COMMA_5(f, h) QX_IVI_PARAMS_COMMA_4(f, h) QX_IVI_TYPE(f, h, 4) a5,
#define QX_IVI_PARAMS_5(f, h) QX_IVI_PARAMS_COMMA_4(f, h) QX_IVI_TYPE(f, h, 4) a5
#define QX_IVI_PARAMS_COMMA_6(f, h) QX_IVI_PARAMS_COMMA_5(f, h) QX_IVI_TYPE(f, h, 5) a6,
#define QX_IVI_PARAMS_6(f, h) QX_IVI_PARAMS_COMMA_5(f, h) QX_IVI_TYPE(f, h, 5) a6
#define QX_IVI_PARAMS_COMMA_7(f, h) QX_IVI_PARAMS_COMMA_6(f, h) QX_IVI_TYPE(f, h, 6) a7,
#define QX_IVI_PARAMS_7(f, h) QX_IVI_PARAMS_COMMA_6(f, h) QX_IVI_TYPE(f, h, 6) a7
#define QX_IVI_PARAMS_COMMA_8(f, h) QX_IVI_PARAMS_COMMA_7(f, h) QX_IVI_TYPE(f, h, 7) a8,
#define QX_IVI_PARAMS_8(f, h) QX_IVI_PARAMS_COMMA_7(f, h) QX_IVI_TYPE(f, h, 7) a8
#define QX_IVI_PARAMS_COMMA_9(f, h) QX_IVI_PARAMS_COMMA_8(f, h) QX_IVI_TYPE(f, h, 8) a9,
#define QX_IVI_PARAMS_9(f, h) QX_IVI_PARAMS_COMMA_8(f, h) QX_IVI_TYPE(f, h, 8) a9

// QX_IVI_ARGS_n: a1, ..., an; QX_IVI_LEADING_ARGS_n: the same, each preceded by a comma.
#define QX_IVI_ARGS_0
#define QX_IVI_LEADING_ARGS_0
#define QX_IVI_ARGS_1 a1
#define QX_IVI_LEADING_ARGS_1 QX_IVI_LEADING_ARGS_0, a1
#define QX_IVI_ARGS_2 QX_IVI_ARGS_1, a2
#define QX_IVI_LEADING_ARGS_2 QX_IVI_LEADING_ARGS_1, a2
#define QX_IVI_ARGS_3 QX_IVI_ARGS_2, a3
#define QX_IVI_LEADING_ARGS_3 QX_IVI_LEADING_ARGS_2, a3
#define QX_IVI_ARGS_4 QX_IVI_ARGS_3, a4
#define QX_IVI_LEADING_ARGS_4 QX_IVI_LEADING_ARGS_3, a4
#define QX_IVI_ARGS_5 QX_IVI_ARGS_4, a5
#define QX_IVI_LEADING_ARGS_5 QX_IVI_LEADING_ARGS_4, a5
#define QX_IVI_ARGS_6 QX_IVI_ARGS_5, a6
#define QX_IVI_LEADING_ARGS_6 QX_IVI_LEADING_ARGS_5, a6
#define QX_IVI_ARGS_7 QX_IVI_ARGS_6, a7
#define QX_IVI_LEADING_ARGS_7 QX_IVI_LEADING_ARGS_6, a7
#define QX_IVI_ARGS_8 QX_IVI_ARGS_7, a8
#define QX_IVI_LEADING_ARGS_8 QX_IVI_LEADING_ARGS_7, a8
#define QX_IVI_ARGS_9 QX_IVI_ARGS_8, a9
#define QX_IVI_LEADING_ARGS_9 QX_IVI_LEADING_ARGS_8, a9

#define QX_IVI_CALL_SESSION(function, arity) ::function(session_ QX_IVI_LEADING_ARGS_##arity)
#define QX_IVI_CALL_NONE(function, arity) ::function(QX_IVI_ARGS_##arity)

// The declarator of an operation (name may be qualified).
#define QX_IVI_DECLARE_STANDARD(name, function, handle, arity) \
    ViStatus name(QX_IVI_PARAMS_COMMA_##arity(function, handle) bool noThrow)
#define QX_IVI_DECLARE_BUFFER QX_IVI_DECLARE_STANDARD
#define QX_IVI_DECLARE_PASS(name, function, handle, arity) \
    ::miivi::detail::EngineResult<&::function> name(QX_IVI_PARAMS_##arity(function, handle))
