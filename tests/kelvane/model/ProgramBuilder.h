// Builds files and functions in code the way the parser does: definitions registered in the block that
// declares them, parameters adopted by the body, statements appended in source order.
#pragma once

#include "expressions/KoAssignment.h"
#include "TestProgram.h"
#include "model/KoBlock.h"
#include "expressions/KoCallVar.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoFile.h"
#include "model/KoProject.h"
#include "model/KoReturn.h"
#include "TypeBuilders.h"

#include <string>
#include <vector>

// Only addFile needs an instance; the static helpers work on whatever block they are given. They
// still depend on the basic types of the shared test program, because function() looks up "int"
// for its parameters, so construct a builder or call createBasicTypes() before using them.
class ProgramBuilder {
public:
    ProgramBuilder() {
        testProgram().createBasicTypes();
        project = new KoProject(testProgram(), {});
    }

    KoFile* addFile(const std::string& path) {
        auto* file = new KoFile(testProgram(), path, project, nullptr);
        project->addFile(file);
        return file;
    }

    // Does both halves of a declaration: creates the definition with the block as its scope and
    // registers it there. The other variable helper goes through here, so registration happens
    // once per name.
    static KoDefVar* variable(KoBlock* block, const char* name, KoType* type,
                              int storageClass = KoDef::NoStorage) {
        auto* definition = new KoDefVar(testProgram(), block, name, type, {}, storageClass, nullptr);
        block->addDefinition(definition);
        return definition;
    }

    // name = value, as the parser builds an initialised declarator.
    static KoDefVar* initialised(KoBlock* block, const char* name, KoType* type, KoExpression* value,
                                 int storageClass = KoDef::NoStorage) {
        KoDefVar* definition = variable(block, name, type, storageClass);
        definition->setInitializer(value);
        // The same value object serves as initializer and as right side of the initialization, so
        // there is one expression and no copy. Its container is set last, leaving the definition
        // as its container.
        definition->setInitialization(new KoCallVar(testProgram(), name, block), value);
        value->setContainer(definition);
        return definition;
    }

    // A function with `int` parameters named in `parameterNames` and an empty body.
    static KoDefFx* function(KoBlock* file, const char* name, KoType* result,
                             std::initializer_list<const char*> parameterNames,
                             int storageClass = KoDef::NoStorage, bool withBody = true) {
        auto* parameterList = new KoArgDatas(testProgram());
        RWTPtrDlist<KoDef> parameters;
        for (const char* parameter : parameterNames) {
            // One specifier is shared by the signature entry and the body's variable. For {"a",
            // "b"} the loop makes two specifiers, two KoArgData and two KoDefVar.
            KoQualifiedType* type = typeSpecifier("int");
            parameterList->add(new KoArgData(testProgram(), type, parameter));
            parameters.append(
                new KoDefVar(testProgram(), file, parameter, type, {}, KoDef::Argument, nullptr));
        }
        auto* definition = new KoDefFx(testProgram(), name, file, {}, storageClass, parameterList);
        definition->setResultType(result);
        file->addDefinition(definition);
        // The parameter variables were created with the file as their block, and adoptDefinitions
        // hands them to the body. With withBody false no body is set, as for a prototype.
        if (withBody) {
            auto* body = new KoBlock(testProgram(), file, {});
            body->adoptDefinitions(parameters);
            definition->setBody(body);
        }
        return definition;
    }

    static KoCallVar* read(const char* name, KoBlock* block) {
        return new KoCallVar(testProgram(), name, block);
    }

    // target = value ;
    static KoExprInstr* assign(KoBlock* block, const char* target, KoExpression* value) {
        // The target is read in the same block as the statement, and the assignment becomes the
        // single expression of its list. Appending here means the order of helper calls is the
        // order of the statements.
        auto* statement = new KoExprInstr(
            testProgram(), block,
            listOf<KoExpression>({new KoAssignment(testProgram(), read(target, block), value)}));
        block->addInstruction(statement);
        return statement;
    }

    // A null value gives a bare return.
    static KoReturn* giveBack(KoBlock* block, KoExpression* value) {
        auto* statement = new KoReturn(testProgram(), block, value);
        block->addInstruction(statement);
        return statement;
    }

    KoProject* project;
};
